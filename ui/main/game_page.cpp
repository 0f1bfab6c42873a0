// game_page.cpp: the Main Game page's panes, splitters and layout switch.
#include "ui/main/game_page.h"

#include "engine/app/view_menu.h"
#include "ui/app/accessibility.h"
#include "ui/app/cursors.h"
#include "ui/app/fonts.h"
#include "ui/app/message_boxes.h"
#include "ui/main/compass_panel.h"
#include "ui/main/item_list_view.h"

#include <QApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QVBoxLayout>

namespace zolv::qt {

namespace {

// Lays out the main page as nested splitters: one panel holds the environment and inventory lists
// above the compass, the other the description above the narration. The Render methods copy texts,
// cursors, hints and colours from the session into these panes. SwitchLayout swaps the two panels
// and keeps their widths. Sizes asked for while the page is hidden wait in m_wanted until
// showEvent, because a splitter can share out only the space it already has.
QPlainTextEdit* MakeMemo(const char* name, const char* accessible, QWidget* parent)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setAccessibleName(accessible);
    memo->setReadOnly(true);
    memo->setFocusPolicy(Qt::NoFocus);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->viewport()->setCursor(Qt::ArrowCursor);
    // Has to follow setReadOnly, which sets the interaction flags itself and would overwrite
    // these.
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return memo;
}

/** Sets size as the first part of a splitter with two parts, the second taking the rest. */
void SetFirstSize(QSplitter& splitter, int first, int index)
{
    // A splitter 1000 wide with a handle of 5 and a first size of 300 leaves 695: index 0 gives
    // 300, 695 and index 1 gives 695, 300. If the wanted size is larger than the whole, the rest
    // is held at 1.
    const int whole = splitter.orientation() == Qt::Horizontal ? splitter.width() : splitter.height();
    const int rest = std::max(whole - first - splitter.handleWidth(), 1);
    splitter.setSizes(index == 0 ? QList<int>{first, rest} : QList<int>{rest, first});
}

} // namespace

GamePage::GamePage(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName("tbsMain");
    m_splitMain = new QSplitter(Qt::Horizontal, this);
    m_splitMain->setObjectName("splitMain");
    m_splitMain->setChildrenCollapsible(false);

    m_leftPanel = new QWidget(m_splitMain);
    m_leftPanel->setObjectName("pnlInvEnvComp");
    m_splitInvEnv = new QSplitter(Qt::Vertical, m_leftPanel);
    m_splitInvEnv->setObjectName("splitInvEnv");
    m_splitInvEnv->setChildrenCollapsible(false);
    m_environment = new ItemListView(session, ItemListId::Environment, m_splitInvEnv);
    m_inventory = new ItemListView(session, ItemListId::Inventory, m_splitInvEnv);
    m_splitInvEnv->addWidget(m_environment);
    m_splitInvEnv->addWidget(m_inventory);
    // With no stretch the environment list keeps its height when the window is resized, and the
    // inventory takes up the change. The other two splitters follow the same rule for the
    // description and the left panel.
    m_splitInvEnv->setStretchFactor(0, 0);
    m_splitInvEnv->setStretchFactor(1, 1);
    m_compass = new CompassPanel(session, m_leftPanel);
    auto* leftLayout = new QVBoxLayout(m_leftPanel);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    // The splitter gets all the height that the compass, which is fixed in height, leaves over.
    leftLayout->addWidget(m_splitInvEnv, 1);
    leftLayout->addWidget(m_compass);

    m_memoPanel = new QWidget(m_splitMain);
    m_memoPanel->setObjectName("pnlDescNarr");
    m_splitDescNarr = new QSplitter(Qt::Vertical, m_memoPanel);
    m_splitDescNarr->setObjectName("splitDescNarr");
    m_splitDescNarr->setChildrenCollapsible(false);
    m_description = MakeMemo("memoDesc", "Description", m_splitDescNarr);
    m_narration = MakeMemo("memoNarr", "Narration", m_splitDescNarr);
    m_splitDescNarr->addWidget(m_description);
    m_splitDescNarr->addWidget(m_narration);
    m_splitDescNarr->setStretchFactor(0, 0);
    m_splitDescNarr->setStretchFactor(1, 1);
    auto* memoLayout = new QVBoxLayout(m_memoPanel);
    memoLayout->setContentsMargins(0, 0, 0, 0);
    memoLayout->addWidget(m_splitDescNarr);

    m_splitMain->addWidget(m_leftPanel);
    m_splitMain->addWidget(m_memoPanel);
    m_splitMain->setStretchFactor(0, 0);
    m_splitMain->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitMain);
}

ItemListView& GamePage::List(ItemListId list) const
{
    return list == ItemListId::Environment ? *m_environment : *m_inventory;
}

void GamePage::RenderList(ItemListId list)
{
    List(list).Render();
}

void GamePage::RenderDescription()
{
    m_description->setPlainText(EngineText(m_session.Display().screen.descriptionText));
}

void GamePage::RenderNarration(bool evenIfSame)
{
    const QString text = EngineText(m_session.Display().screen.narrationText);
    // A turn that narrates what the last one did is still announced; showing the window again is not a turn.
    if (!evenIfSame && text == m_narration->toPlainText())
        return;
    m_narration->setPlainText(text);
    // The pane's text was replaced, not extended, so the announcement covers it whole from
    // position 0; an empty text is not announced.
    if (!text.isEmpty())
        AnnounceAppendedText(*m_narration, 0, text);
}

void GamePage::RenderCompass()
{
    m_compass->Render();
}

void GamePage::RenderCursors()
{
    const int mode = m_session.State().actionMode;
    m_environment->SetModeCursor(ActionCursor(mode));
    m_inventory->SetModeCursor(ActionCursor(mode));
    // The lists use the cursor of the mode itself, while the compass first has the mode translated
    // by CompassCursor.
    m_compass->SetModeCursor(ActionCursor(CompassCursor(mode)));
    // A hint names the entry a Use started from; an empty one shows no tip.
    m_environment->setToolTip(QString::fromStdString(m_session.State().environmentHint));
    m_inventory->setToolTip(QString::fromStdString(m_session.State().inventoryHint));
}

void GamePage::RenderAppearance()
{
    ApplyAppearance(*m_environment, ShownGroup(m_session, DisplayGroup::Environment));
    ApplyAppearance(*m_inventory, ShownGroup(m_session, DisplayGroup::Inventory));
    ApplyAppearance(*m_description, ShownGroup(m_session, DisplayGroup::Description));
    ApplyAppearance(*m_narration, ShownGroup(m_session, DisplayGroup::Narration));
    // The pages group colours the compass panel and the splitters' handles.
    const Appearance pages = ShownGroup(m_session, DisplayGroup::Pages);
    for (QWidget* widget : std::initializer_list<QWidget*>{m_compass, m_splitMain, m_splitInvEnv, m_splitDescNarr}) {
        // Works on a copy of the widget's palette and changes only the window colour, so its other
        // colours stay.
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, ColourOf(pages.background, QApplication::palette(), QPalette::Button));
        widget->setPalette(palette);
        // A plain widget paints its window colour only when filling is switched on.
        widget->setAutoFillBackground(true);
    }
}

void GamePage::SwitchLayout()
{
    // Read before the move, while the sizes still match the old order.
    const QList<int> sizes = m_splitMain->sizes();
    // Inserting a widget that the splitter already holds moves it, so putting the right-hand panel
    // first is enough to swap the two.
    m_splitMain->insertWidget(0, m_leftPanelOnLeft ? m_memoPanel : m_leftPanel);
    m_leftPanelOnLeft = !m_leftPanelOnLeft;
    const int left = m_leftPanelOnLeft ? 0 : 1;
    m_splitMain->setStretchFactor(left, 0);
    m_splitMain->setStretchFactor(1 - left, 1);
    // Each panel keeps its width on its new side: 300, 695 becomes 695, 300.
    m_splitMain->setSizes({sizes.value(1), sizes.value(0)});
}

PageSizes GamePage::Sizes() const
{
    // Until the wanted sizes are applied, the widgets' own sizes say nothing about them; returning
    // the wanted ones lets a caller read back what it set, even if the page was never shown.
    if (m_sizesPending)
        return m_wanted;
    PageSizes sizes;
    sizes.environmentHeight = m_environment->height();
    sizes.leftPanelWidth = m_leftPanel->width();
    sizes.descriptionHeight = m_description->height();
    return sizes;
}

void GamePage::SetSizes(const PageSizes& sizes)
{
    // Several calls before the page is shown simply replace each other, and the last one counts.
    m_wanted = sizes;
    m_sizesPending = true;
    if (isVisible())
        ApplySizes();
}

void GamePage::ApplySizes()
{
    // The wanted width belongs to the left panel and not to a side, so it still holds after
    // SwitchLayout: with the panel on the right, index 1 puts its width second. The lower limit of
    // 1 keeps zero and negative sizes from the splitter.
    SetFirstSize(*m_splitMain, std::max(m_wanted.leftPanelWidth, 1), m_leftPanelOnLeft ? 0 : 1);
    SetFirstSize(*m_splitInvEnv, std::max(m_wanted.environmentHeight, 1), 0);
    SetFirstSize(*m_splitDescNarr, std::max(m_wanted.descriptionHeight, 1), 0);
    // Later showings then leave the handles where the player dragged them, until SetSizes is
    // called again.
    m_sizesPending = false;
}

void GamePage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_sizesPending) {
        // The splitters know their own size only once the window is laid out.
        if (QWidget* window = this->window(); window != nullptr && window->layout() != nullptr)
            window->layout()->activate();
        // Comes after the layout has run, since SetFirstSize works out the rest from the
        // splitter's present width or height.
        ApplySizes();
    }
}

} // namespace zolv::qt
