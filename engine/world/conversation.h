// conversation.h: the conversation engine: layers, choices, responses, and the window's model they fill.
#pragma once

#include "engine/app/session.h"

#include <array>
#include <optional>

namespace zolv {

/** The layer 0 choices are taken automatically; more steps in a row than this end the conversation. */
inline constexpr int kAutoStepLimit = 10;
/** VCFreq counts the times a choice was taken up to this. */
inline constexpr int kFrequencyLimit = 3;
inline constexpr const char* kAutoStepError = "Risk of infinite loop due to recursion :\rterminating conversation.";

/** VCType: how a choice picks its response. */
enum class ResponseType : int { Fixed = 0, ByFrequency = 1, ByAttitude = 2, ByFrequencyAndAttitude = 3, ByProcedure = 4 };

/**
 * Prepares the conversation window for conversation v with the partner (n, t):
 * its caption, the top panel with the partner's name and attitude (a person
 * with the attitude shown only), an empty text in the description pane's
 * looks, and the intro: layer 0 taken automatically, or the choices of layer 1.
 * The caller then shows the window.
 */
void OpenConversation(Session& session, int conversation, int partner, int partnerType, bool showAttitude);

/**
 * One automatic step: takes the first valid active choice of the layer. With
 * none, layer 0 leads to the choices of layer 1 and any other layer to the
 * choices of the current layer again. After ten steps in a row the
 * conversation offers only "[Exit]", with an error.
 */
void EnterLayer(Session& session, int layer);

/** Lists the valid active choices of the layer, or only "[Exit]" for kExitLayer. */
void ShowLayerChoices(Session& session, int layer);

/**
 * Takes choice c of a layer: writes its line into the text (the player's last
 * own line bold, every line of the player red), counts its frequency up to 3
 * and gives the response its type picks. A choice of kExitLayer closes a
 * shown window with OK. A missing choice row does nothing.
 */
void SelectChoice(Session& session, int choice, int layer, bool automatic);

/**
 * Writes response r's answer, runs its procedure and moves on: to "[Exit]",
 * the current layer or another layer, automatically or by listing its
 * choices. A missing response row does nothing.
 */
void GiveResponse(Session& session, int response);

/** Shows the attitude icon and hint for -1 Hostile, 0 Neutral or 1 Friendly. */
void ShowAttitude(Session& session, int attitude);

/**
 * The front end measured the height of one choice list entry in the font it
 * draws the list with; the mouse selection (EntryAt) counts with it. Heights
 * below 1 are ignored.
 */
void SetChoiceItemHeight(Session& session, int pixels);

/** lbChoiceClick: the player took entry index of the choice list; an index off the list does nothing. */
void ClickChoice(Session& session, int index);

/**
 * A person's appearance changed: while the window shows that person in its
 * top panel, the name label takes the new display name.
 */
void RefreshConversationName(Session& session, int person);

/**
 * Runs a validation procedure (none for 0 or less) with the conversation's
 * context; the choice is valid unless the procedure said "Set Choice to Invalid".
 */
bool ChoiceIsValid(Session& session, int validationProcedure);

/**
 * The response number VCType picks from VCParm0 to VCParm8 for the new
 * frequency f (1 to 3) and the partner's attitude a (-1 to 1); none for a
 * combination outside the table and for the procedure type, which the
 * procedure decides.
 */
std::optional<int> ResponseByType(int type, const std::array<int, 9>& parms, int frequency, int attitude);

/** Subject the player; a room partner is the Action Room, any other the Object; Person Room the current room. */
void SetConversationContext(Session& session);

/** Connects the conversation engine to the actions that open conversations and change attitudes and names. */
void AttachConversations(Session& session);

} // namespace zolv
