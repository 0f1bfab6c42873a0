// player_fixture.h: a fresh program directory with the bundled game, a started player, and ways to click it.
#pragma once

#include "modal_script.h"
#include "ui/app/player.h"

#include <QListWidget>
#include <QString>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>

namespace zolv::qt::test {

/** A program directory of its own: the bundled master files in "Master Files" and a settings file. */
class ProgramDir {
public:
    /** gettingStarted: whether the Getting Started prompt shows at the start of a game. */
    explicit ProgramDir(bool gettingStarted = false);

    std::filesystem::path Path() const;
    /** "Master Files/TIDEWATCH.ZLV" in the directory. */
    QString MasterFile() const;
    bool IsValid() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
};

/** A player on dir with instant pauses, started on the Welcome screen. */
std::unique_ptr<Player> StartPlayer(const ProgramDir& dir);

/** Installs the bundled game as a dropped file would, presses New and closes the introduction's cut scene. */
bool InstallAndNew(Player& player, ModalScript& script, const ProgramDir& dir);

/** Lets the event loop run until every step was taken (and no modal window is left), or ms have passed. */
bool Settle(ModalScript& script, int ms = 5000);

/** The first row whose text contains text; -1 when none does. */
int RowOf(const QListWidget& list, const QString& text);
/** Moves the pointer over row and clicks it with button, as a player would. */
void ClickRow(QListWidget& list, int row, Qt::MouseButton button);
/** The texts of the list's rows. */
QStringList Rows(const QListWidget& list);

} // namespace zolv::qt::test

namespace zolv::qt::test {

/** Clicks compass buttons in order with the left button, as a player would (the mode decides what they do). */
void ClickCompass(Player& player, std::initializer_list<int> directions);
/** Presses the tool-bar button of a verb (1 Examine ... 7 Hint). */
void PressVerb(Player& player, int mode);
/** From the Jetty to the Kitchen: north, north, north, west. */
void WalkToKitchen(Player& player);

} // namespace zolv::qt::test
