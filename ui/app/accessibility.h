// accessibility.h: telling assistive technology what changed in the game's text panes.
#pragma once

#include <QString>

class QWidget;

namespace zolv::qt {

/** Reports to assistive technology that text was appended to textWidget at position. */
void AnnounceAppendedText(QWidget& textWidget, int position, const QString& text);

} // namespace zolv::qt
