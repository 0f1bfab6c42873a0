// accessibility.h: telling assistive technology what changed in the game's text panes.
#pragma once

#include <QString>

class QWidget;

namespace zolv::qt {

/**
 * Reports to assistive technology that text now stands in textWidget at
 * position (a character offset), so that a screen reader speaks just that
 * text. Call it after the text was put in.
 *
 * Qt's own text editors (QPlainTextEdit, QTextEdit, QLineEdit) already report
 * each insertion with exactly the inserted text, whether it was appended or
 * replaced the whole contents; for them nothing more is sent, so the text is
 * spoken once. Put a turn's narration in with appendPlainText or setPlainText,
 * never by rebuilding a longer text, or the whole memo is reported again.
 */
void AnnounceAppendedText(QWidget& textWidget, int position, const QString& text);

} // namespace zolv::qt
