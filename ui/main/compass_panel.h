// compass_panel.h: pnlCompass: ten direction buttons and their letters; clicks go to the engine's compass dispatch.
#pragma once

#include "engine/app/session.h"

#include <QToolButton>
#include <QWidget>

#include <array>

namespace zolv::qt {

/** A direction button (SpeedN ... SpeedD); its tag is the direction code. */
class CompassButton : public QToolButton {
public:
    CompassButton(int direction, QWidget* parent);
    int Direction() const { return m_direction; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_direction;
};

class CompassPanel : public QWidget {
public:
    explicit CompassPanel(Session& session, QWidget* parent = nullptr);

    /** Enabled buttons and hints from the display model. */
    void Render();
    /** The compass cursor of the mode, on the panel and all ten buttons. */
    void SetModeCursor(const QCursor& cursor);
    /** A click of a direction button (1 to 10) or, with 0, of the panel outside them. */
    void Click(int direction, Qt::MouseButton button);

    CompassButton& Button(int direction) const { return *m_buttons[static_cast<std::size_t>(direction - 1)]; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    Session& m_session;
    std::array<CompassButton*, 10> m_buttons{};
    bool m_clicking = false;
};

} // namespace zolv::qt
