// compass_panel.cpp: the compass buttons, their letters and the right-button rule.
#include "ui/main/compass_panel.h"

#include "engine/app/action_modes.h"
#include "engine/world/world_codes.h"
#include "ui/main/compass_rose.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>

namespace zolv::qt {

namespace {

// Builds the ten direction buttons with their letters and turns clicks on them into compass
// actions of the session. Left clicks arrive by the buttons' clicked signal and right clicks by
// the mouse press handlers; both end in Click, which hands them to ClickCompass. Render goes the
// other way and copies enabled states and hints from the display model. Direction codes start at
// 1, so tables and buttons are indexed by the code minus one.
constexpr int kPanelHeight = 130;
constexpr int kButtonSide = 26;


} // namespace

CompassButton::CompassButton(int direction, QWidget* parent) : QToolButton(parent), m_direction(direction)
{
    // The direction must be 1 to 10, as the index is not checked; 1 gives the first place, SpeedN.
    const CompassPlace& place = kCompassPlaces[static_cast<std::size_t>(direction - 1)];
    setObjectName(place.name);
    setProperty("tag", direction);
    setText(QString::fromUtf8(place.arrow));
    setAccessibleName(QString::fromUtf8(DirectionName(direction).data(), DirectionName(direction).size()));
    setAutoRaise(true);
    setFixedSize(kButtonSide, kButtonSide);
    // A click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
}

void CompassButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton) {
        QToolButton::mousePressEvent(event);
        return;
    }
    // Accepting stops the press here; passed on to the panel, it would count as a click outside
    // the buttons too.
    event->accept();
    if (auto* panel = dynamic_cast<CompassPanel*>(parentWidget()))
        panel->Click(m_direction, Qt::RightButton);
}

CompassPanel::CompassPanel(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName("pnlCompass");
    setAccessibleName("Compass");
    setFixedHeight(kPanelHeight);
    setAutoFillBackground(true);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(1);
    grid->setContentsMargins(4, 2, 4, 2);
    for (int d = 1; d <= kDirectionCount; ++d) {
        auto* button = new CompassButton(d, this);
        const CompassPlace& place = kCompassPlaces[static_cast<std::size_t>(d - 1)];
        grid->addWidget(button, place.row, place.column, Qt::AlignCenter);
        connect(button, &QToolButton::clicked, this, [this, d] { Click(d, Qt::LeftButton); });
        m_buttons[static_cast<std::size_t>(d - 1)] = button;
    }
    AddCompassLetters(*grid, this);
    // Column 6 lies past the last used one and takes the spare width, which keeps the rose
    // together at the left.
    grid->setColumnStretch(6, 1);
    grid->setColumnMinimumWidth(4, 14);
}

void CompassPanel::Render()
{
    const GameScreenModel& screen = m_session.Display().screen;
    for (int d = 1; d <= kDirectionCount; ++d) {
        // The display model has a CompassButton of its own, so the namespace is needed to tell it
        // from the widget.
        const zolv::CompassButton& model = screen.Button(d);
        CompassButton& button = Button(d);
        button.setEnabled(model.enabled);
        button.setToolTip(QString::fromStdString(model.hint));
    }
}

void CompassPanel::SetModeCursor(const QCursor& cursor)
{
    setCursor(cursor);
    for (CompassButton* button : m_buttons)
        button->setCursor(cursor);
}

void CompassPanel::Click(int direction, Qt::MouseButton button)
{
    // A click that arrives while an earlier one is still being carried out is dropped, not queued.
    if (m_clicking || m_session.Ending())
        return;
    m_clicking = true;
    if (button == Qt::RightButton) {
        // The button shows pressed while the right-button action runs.
        CompassButton* pressed = direction >= 1 && direction <= kDirectionCount ? &Button(direction) : nullptr;
        if (pressed != nullptr) {
            pressed->setDown(true);
            // Paints at once; an ordinary update would wait for the event loop and could come
            // after the action is over.
            pressed->repaint();
        }
        ClickCompass(m_session, MouseButton::Right, direction);
        if (pressed != nullptr)
            pressed->setDown(false);
    } else {
        ClickCompass(m_session, MouseButton::Left, direction);
    }
    m_clicking = false;
}

void CompassPanel::mousePressEvent(QMouseEvent* event)
{
    // Outside the buttons (or on a disabled one) only the right button does something.
    if (event->button() == Qt::RightButton) {
        event->accept();
        // Direction 0 stands for the panel itself, so Click finds no button to show pressed.
        Click(0, Qt::RightButton);
        return;
    }
    QWidget::mousePressEvent(event);
}

} // namespace zolv::qt
