// about_dialogs.h: the About-the-game box (TAboutForm) and the About-the-system box (TAboutZOLVForm).
#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPlainTextEdit;

namespace zolv::qt {

/** "About the game...": the game's title over the game's own text about itself. */
class AboutGameDialog : public QDialog {
public:
    explicit AboutGameDialog(QWidget* parent = nullptr);
    /** Shows title (the application title) and text (settings row (3, 99)) modally until OK. */
    void ShowAbout(const QString& title, const QString& text);

    QLabel& Title() const { return *m_title; }
    QPlainTextEdit& Memo() const { return *m_memo; }

private:
    QLabel* m_title;
    QPlainTextEdit* m_memo;
};

/**
 * "About ZOLV...": the player's icon, name and version from the build, a line
 * on the game system and a link that opens the player's own help.
 */
class AboutSystemDialog : public QDialog {
public:
    /** openHelp opens the help window; the box closes first. */
    explicit AboutSystemDialog(std::function<void()> openHelp, QWidget* parent = nullptr);

    /** "ZOLV Player version 0.1", as the build names it. */
    static QString VersionText();
    QLabel& HelpLink() const { return *m_link; }

private:
    QLabel* m_link;
};

} // namespace zolv::qt
