// conversation.cpp: the conversation engine: layers, choices, responses, and the window's model they fill.
#include "engine/world/conversation.h"

#include "engine/database/queries.h"
#include "engine/procedures/runner.h"
#include "engine/world/descriptions.h"
#include "engine/world/messages.h"

#include <algorithm>
#include <string_view>

namespace zolv {

namespace {

/** C rows of this CType hold conversation titles. */
constexpr int kConversationTitleType = 6;

// Two records describe one conversation. This model, kept with the world state, holds what the
// window draws. The window state, kept with the runner's actions, holds the conversation number
// and the partner, plus choiceValid and response, through which a procedure hands its verdict back
// to the code here.
ConversationWindowModel& Model(Session& session) { return session.World().conversation; }
ConversationWindowState& Window(Session& session) { return session.Runner().actions.conversation; }

void Notify(Session& session, ConversationPart part) { session.GetPorts().windows.ConversationChanged(part); }

// Sets the context anew before each run, so the procedure sees the present partner and room
// whatever context was left behind.
void RunConversationProcedure(Session& session, int procedure)
{
    SetConversationContext(session);
    RunProcedure(session, true, procedure);
}

// MessageText composes into one shared buffer. Returning a copy keeps this text intact when the
// next message is composed.
std::string ComposedText(Session& session, int message)
{
    MessageText(session, true, message, 0, "");
    return session.World().messages.buffer;
}

/** Adds text on a line of its own, after a blank line when asked. */
void AddLine(ConversationWindowModel& model, std::string_view text, bool blankLine, bool bold, bool red)
{
    // The line break goes in front of the new text, not behind it, so the conversation never ends
    // in an empty line. The first text gets no break, even when blankLine is set.
    std::string run;
    if (model.HasText())
        run = blankLine ? "\r\n\r\n" : "\r\n";
    run += text;
    model.text.push_back({std::move(run), bold, red});
}

// An empty result means the person has no attitude row, which is different from a stored 0:
// OpenConversation shows the attitude icon only when a row exists.
std::optional<int> AttitudeRow(Session& session, int person)
{
    const Value value = session.Db().Get(TableId::V).Lookup(
        "INum;IType;VerbNum", {person, Code(ItemType::Person), Code(TaskKind::Attitude)}, "ProgNum");
    if (value.IsNull())
        return std::nullopt;
    return value.AsInt32();
}

int PartnerAttitude(Session& session)
{
    // Partners that are not persons, and persons without an attitude row, count as 0. Response
    // types that depend on attitude then use the neutral column.
    const ConversationWindowState& window = Window(session);
    if (window.partnerType != Code(ItemType::Person))
        return 0;
    return AttitudeRow(session, window.partner).value_or(0);
}

std::string ConversationTitle(Session& session, int conversation)
{
    // The title takes two lookups: the conversation's layer 0 row in VH gives a title number, and
    // the C row with that number and the title type gives the text. A number below 1 or a missing
    // C row falls back to the standard caption.
    GameDatabase& db = session.Db();
    const int titleNumber = db.Get(TableId::VH).Lookup("VNum;VLayer", {conversation, 0}, "VParm").AsInt32();
    if (titleNumber > 0) {
        if (std::optional<Row> title = db.Get(TableId::C).Find("CNum;CType", {titleNumber, kConversationTitleType}))
            return title->Text("CText");
    }
    return kConversationCaption;
}

std::array<int, 9> ResponseParms(const Row& choice)
{
    std::array<int, 9> parms{};
    // The array index equals the digit in the column name, VCParm0 to VCParm8. ResponseByType
    // computes its indexes on that basis.
    for (std::size_t i = 0; i < parms.size(); ++i)
        parms[i] = choice.Int("VCParm" + std::to_string(i));
    return parms;
}

/** VCDisplay > 0 names the message written; -1 writes VCMsg again; anything else writes nothing. */
int DisplayedMessage(const Row& choice)
{
    const int display = choice.Int("VCDisplay");
    if (display > 0)
        return display;
    const int offered = choice.Int("VCMsg");
    // The caller takes 0 as no line to write. With VCDisplay -1, a VCMsg of 12 gives 12 and a
    // VCMsg of 0 gives 0.
    return display == -1 && offered > 0 ? offered : 0;
}

} // namespace

bool ConversationWindowModel::HasText() const
{
    // Runs with empty text do not count, so the first visible text is still treated as the first.
    for (const ConversationRun& run : text) {
        if (!run.text.empty())
            return true;
    }
    return false;
}

std::string ConversationWindowModel::PlainText() const
{
    std::string plain;
    for (const ConversationRun& run : text)
        plain += run.text;
    return plain;
}

int ConversationWindowModel::EntryAt(int y, int topIndex) const
{
    // Integer division rounds toward zero, so without this test a y of -5 would land on the top
    // entry.
    if (y < 0)
        return -1;
    const int height = std::max(itemHeight, 1);
    // With entries 13 pixels high and entry 4 at the top, y 30 gives 30 / 13 = 2, plus 4, so entry
    // 6, provided the list has at least seven. The sum is made in a wider type so that a large
    // topIndex cannot overflow it.
    const long long index = static_cast<long long>(y / height) + topIndex;
    return index >= 0 && index < static_cast<long long>(choices.size()) ? static_cast<int>(index) : -1;
}

int ChoiceItemHeightFor(const Appearance& font)
{
    constexpr int kDefaultPoints = 8;
    constexpr int kLargestPoints = 1000;
    // A size below 1 counts as 8 points: (8 * 4 + 2) / 3 = 11, plus 2, gives 13 pixels. Size 10
    // gives 14 + 2 = 16. The upper bound keeps the multiplication within int.
    const int points = font.size < 1 ? kDefaultPoints : std::min(font.size, kLargestPoints);
    // Pixels = points * 96 / 72, rounded up, plus a pixel above and below.
    return (points * 4 + 2) / 3 + 2;
}

void SetChoiceItemHeight(Session& session, int pixels)
{
    if (pixels >= 1)
        Model(session).itemHeight = pixels;
}

void SetConversationContext(Session& session)
{
    const ConversationWindowState& window = Window(session);
    // The partner number means a room or something else depending on partnerType, so it goes into
    // just one of the two places and the other gets 0.
    const bool room = window.partnerType == Code(ItemType::Room);
    SetContext(session, kPlayer, Code(ItemType::Person), room ? 0 : window.partner, room ? 0 : window.partnerType,
               room ? window.partner : 0, session.World().currentRoom, 0);
}

bool ChoiceIsValid(Session& session, int validationProcedure)
{
    ConversationWindowState& window = Window(session);
    // Must be set before the run: the flag is shared by all validations, and a false left by the
    // previous choice would otherwise reject this one. Without a procedure the choice stays valid.
    window.choiceValid = true;
    if (validationProcedure > 0)
        RunConversationProcedure(session, validationProcedure);
    return window.choiceValid;
}

std::optional<int> ResponseByType(int type, const std::array<int, 9>& parms, int frequency, int attitude)
{
    // These ranges keep every computed index within 0 to 8. The largest is frequency 3 with
    // attitude 1: 3 * 2 + 1 + 1 = 8.
    const bool knownFrequency = frequency >= 1 && frequency <= kFrequencyLimit;
    const bool knownAttitude = attitude >= -1 && attitude <= 1;
    switch (static_cast<ResponseType>(type)) {
    case ResponseType::Fixed:
        return parms[1];
    case ResponseType::ByFrequency:
        // The parameters form three rows by frequency with three columns by attitude. Frequency
        // alone uses the middle column, so frequency 2 picks index 4.
        if (knownFrequency)
            return parms[static_cast<std::size_t>(3 * (frequency - 1) + 1)];
        return std::nullopt;
    case ResponseType::ByAttitude:
        if (knownAttitude)
            return parms[static_cast<std::size_t>(attitude + 1)];
        return std::nullopt;
    case ResponseType::ByFrequencyAndAttitude:
        // Frequency 2 with attitude -1 picks 3 * 1 - 1 + 1 = 3, the first column of the second
        // row.
        if (knownFrequency && knownAttitude)
            return parms[static_cast<std::size_t>(3 * (frequency - 1) + attitude + 1)];
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

void OpenConversation(Session& session, int conversation, int partner, int partnerType, bool showAttitude)
{
    // The window state is filled first because validation procedures, the layer queries and the
    // context all read the conversation and partner from it once the intro starts.
    ConversationWindowState& window = Window(session);
    window.conversation = conversation;
    window.partner = partner;
    window.partnerType = partnerType;
    window.attitudePanel = partnerType == Code(ItemType::Person) && showAttitude;

    // Every conversation starts in a fresh window: nothing of the last one is left to click.
    ConversationWindowModel& model = Model(session);
    model = ConversationWindowModel{};
    model.caption = ConversationTitle(session, conversation);
    model.topPanelVisible = window.attitudePanel;
    ApplyDescriptionFont(session, model.textFont);
    model.listFont = session.Display().Group(DisplayGroup::Narration);
    model.itemHeight = ChoiceItemHeightFor(model.listFont);
    model.flagNewChoices = session.State().options.flagNewChoices;
    if (model.topPanelVisible) {
        model.nameLabel = ItemDisplayName(session, partner, ItemType::Person);
        const std::optional<int> attitude = AttitudeRow(session, partner);
        model.attitudeIconVisible = attitude.has_value();
        if (attitude)
            ShowAttitude(session, *attitude);
    }
    // The fresh model is announced in full before the intro runs. The steps of the intro then
    // announce only the parts they change.
    Notify(session, ConversationPart::Frame);
    Notify(session, ConversationPart::Attitude);
    Notify(session, ConversationPart::Text);
    Notify(session, ConversationPart::Choices);

    model.currentLayer = 0;
    EnterLayer(session, 0);
}

void EnterLayer(Session& session, int layer)
{
    // A procedure run by an earlier step may have ended the session, so the chain of automatic
    // steps stops here.
    if (session.Ending())
        return;
    ConversationWindowModel& model = Model(session);
    // EnterLayer, SelectChoice and GiveResponse call one another for automatic follow-ups, so this
    // counter bounds the recursion. Ten steps pass and the eleventh stops with the error.
    // ShowLayerChoices sets it back to 0, so only an unbroken chain counts.
    if (++model.autoSteps > kAutoStepLimit) {
        session.GetPorts().dialogs.Error(kAutoStepError);
        ShowLayerChoices(session, kExitLayer);
        return;
    }
    int choice = 0;
    // Validation stops at the first valid choice, so the procedures of later choices do not run.
    for (const Row& row : QryActiveChoices(session.Db(), Window(session).conversation, layer)) {
        if (ChoiceIsValid(session, row.Int("VCVal"))) {
            choice = row.Int("VChoice");
            break;
        }
    }
    if (choice >= 1) {
        // Must come before the choice is taken: a response whose TFollow is 0 returns to
        // currentLayer.
        model.currentLayer = layer;
        SelectChoice(session, choice, layer, true);
    } else {
        // An intro without a valid choice opens on layer 1; elsewhere the list last shown comes back.
        ShowLayerChoices(session, layer == 0 ? 1 : model.currentLayer);
    }
}

void ShowLayerChoices(Session& session, int layer)
{
    StatusPort& status = session.GetPorts().status;
    status.SetBusy(true);
    ConversationWindowModel& model = Model(session);
    model.autoSteps = 0;
    model.currentLayer = layer;
    model.choices.clear();
    if (layer == kExitLayer) {
        // The entry carries kExitLayer as its layer, which SelectChoice tests before it looks for
        // a row. Its choice number 0 is therefore never looked up.
        model.choices.push_back({kExitEntry, 0, 0, kExitLayer});
    } else {
        for (const Row& row : QryActiveChoices(session.Db(), Window(session).conversation, layer)) {
            // Unlike EnterLayer, this runs the validation procedure of every active choice, and
            // composes a message only for those that pass.
            if (!ChoiceIsValid(session, row.Int("VCVal")))
                continue;
            const int choice = row.Int("VChoice");
            std::string text = ComposedText(session, row.Int("VCMsg"));
            // A choice without text still needs an entry to click, for example "[Layer 2, Choice
            // 3]".
            if (text.empty())
                text = "[Layer " + std::to_string(layer) + ", Choice " + std::to_string(choice) + "]";
            if (text.starts_with(kBlankParagraph))
                text.erase(0, kBlankParagraph.size());
            model.choices.push_back({std::move(text), row.Int("VCFreq"), choice, layer});
        }
    }
    model.flagNewChoices = session.State().options.flagNewChoices;
    Notify(session, ConversationPart::Choices);
    status.SetBusy(false);
}

void SelectChoice(Session& session, int choice, int layer, bool automatic)
{
    if (session.Ending())
        return;
    if (layer == kExitLayer) {
        if (Window(session).showing)
            session.GetPorts().windows.CloseConversation();
        return;
    }
    Table& choices = session.Db().Get(TableId::Vc);
    std::optional<Row> row = choices.Find("VNum;VLayer;VChoice", {Window(session).conversation, layer, choice});
    if (!row)
        return;

    ConversationWindowModel& model = Model(session);
    // Tells GiveResponse whether this choice wrote a line, which decides the spacing before the
    // answer.
    model.textModified = false;
    if (const int message = DisplayedMessage(*row); message > 0) {
        const std::string text = ComposedText(session, message);
        if (!text.empty()) {
            // Only the newest line the player chose stays bold; automatic lines after the first are plain.
            if (!automatic) {
                for (ConversationRun& run : model.text)
                    run.bold = false;
            }
            const bool bold = !(automatic && model.HasText());
            AddLine(model, text, true, bold, true);
            model.textModified = true;
            Notify(session, ConversationPart::Text);
        }
    }

    // The count goes up before the response is picked, so a choice taken for the first time uses
    // frequency 1. From the third time on it stays at 3 and the row is no longer written.
    int frequency = row->Int("VCFreq");
    if (frequency < kFrequencyLimit) {
        ++frequency;
        row->Set("VCFreq", frequency);
        choices.Post(*row);
    }

    const int type = row->Int("VCType");
    if (type == Code(ResponseType::ByProcedure)) {
        ConversationWindowState& window = Window(session);
        // Cleared first so that a procedure that sets no response does not repeat the one from an
        // earlier choice.
        window.response = 0;
        RunConversationProcedure(session, row->Int("VCParm0"));
        GiveResponse(session, window.response);
        return;
    }
    // When the type yields no response, nothing follows and the choice list stays as it was.
    if (const std::optional<int> response = ResponseByType(type, ResponseParms(*row), frequency,
                                                           PartnerAttitude(session)))
        GiveResponse(session, *response);
}

void GiveResponse(Session& session, int response)
{
    std::optional<Row> row = session.Db().Get(TableId::T).Find("TNum", {response});
    if (!row)
        return;
    ConversationWindowModel& model = Model(session);
    if (const int message = row->Int("TMsg"); message > 0) {
        const std::string text = ComposedText(session, message);
        if (!text.empty()) {
            // An answer right after the line that provoked it needs no blank line between them.
            AddLine(model, text, !model.textModified && model.HasText(), false, false);
            Notify(session, ConversationPart::Text);
        }
    }
    // The procedure runs after the answer is written and before the next layer is chosen, so its
    // changes already count when the next choices are validated.
    if (const int procedure = row->Int("TPgm"); procedure > 0)
        RunConversationProcedure(session, procedure);

    const int follow = row->Int("TFollow");
    if (follow == kExitLayer) {
        ShowLayerChoices(session, kExitLayer);
        return;
    }
    // 0 means stay, so with current layer 2 a TFollow of 0 leads to 2 and a TFollow of 5 leads to
    // 5.
    const int target = follow == 0 ? model.currentLayer : follow;
    if (row->Bool("TAuto"))
        EnterLayer(session, target);
    else
        ShowLayerChoices(session, target);
}

void ShowAttitude(Session& session, int attitude)
{
    ConversationWindowModel& model = Model(session);
    // Changes only the window's model, not the attitude row. A value outside -1 to 1 is stored but
    // leaves the hint as it was.
    model.attitude = attitude;
    switch (static_cast<Attitude>(attitude)) {
    case Attitude::Hostile:
        model.attitudeHint = "Hostile";
        break;
    case Attitude::Neutral:
        model.attitudeHint = "Neutral";
        break;
    case Attitude::Friendly:
        model.attitudeHint = "Friendly";
        break;
    default:
        break;
    }
    Notify(session, ConversationPart::Attitude);
}

void ClickChoice(Session& session, int index)
{
    const std::vector<ChoiceEntry>& entries = Model(session).choices;
    if (index < 0 || index >= static_cast<int>(entries.size()))
        return;
    // Taking the choice rebuilds the list, so keep what the entry says.
    const ChoiceEntry entry = entries[static_cast<std::size_t>(index)];
    // The false marks the choice as the player's own, which takes the bold from all earlier lines
    // and gives it to the new one.
    SelectChoice(session, entry.choice, entry.layer, false);
}

void RefreshConversationName(Session& session, int person)
{
    const ConversationWindowState& window = Window(session);
    // The number alone does not identify the partner, since a room could have the same one, so the
    // type is compared too.
    if (!window.showing || !window.attitudePanel || window.partnerType != Code(ItemType::Person) ||
        window.partner != person)
        return;
    Model(session).nameLabel = ItemDisplayName(session, person, ItemType::Person);
    Notify(session, ConversationPart::Frame);
}

void AttachConversations(Session& session)
{
    // The hooks keep a reference to the session, so it must stay alive and in place for as long as
    // they can be called.
    ActionHooks& hooks = session.Runner().actions.hooks;
    hooks.openConversation = [&session](int conversation, int partner, int partnerType, bool showAttitude) {
        OpenConversation(session, conversation, partner, partnerType, showAttitude);
    };
    hooks.showAttitude = [&session](int attitude) { ShowAttitude(session, attitude); };
    session.World().hooks.refreshConversationName = [&session](int person) {
        RefreshConversationName(session, person);
    };
}

} // namespace zolv
