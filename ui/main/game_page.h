// game_page.h: tbsMain, the Main Game page: both lists and the compass on one side, both memos on the other.
#pragma once

#include "engine/app/action_modes.h"

#include <QWidget>

class QPlainTextEdit;
class QSplitter;

namespace zolv::qt {

class CompassPanel;
class ItemListView;

/** The three sizes the settings file keeps (positions 24 to 26). */
struct PageSizes {
    int environmentHeight = 100;
    int leftPanelWidth = 185;
    int descriptionHeight = 170;
    bool operator==(const PageSizes&) const = default;
};

class GamePage : public QWidget {
public:
    explicit GamePage(Session& session, QWidget* parent = nullptr);

    void RenderList(ItemListId list);
    void RenderDescription();
    /**
     * Shows the turn's narration and tells assistive technology just that text; with
     * evenIfSame false a narration already shown is left alone (the window shown again).
     */
    void RenderNarration(bool evenIfSame = true);
    void RenderCompass();
    /** The cursors of the action mode over the lists and the compass. */
    void RenderCursors();
    void RenderAppearance();

    /** Moves the lists and compass to the other side of the page and the memos to this one. */
    void SwitchLayout();
    bool LeftPanelOnLeft() const { return m_leftPanelOnLeft; }

    PageSizes Sizes() const;
    /** Applied now and again when the page is first laid out (a hidden splitter does not keep sizes). */
    void SetSizes(const PageSizes& sizes);

    ItemListView& List(ItemListId list) const;
    CompassPanel& Compass() const { return *m_compass; }
    QPlainTextEdit& Description() const { return *m_description; }
    QPlainTextEdit& Narration() const { return *m_narration; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ApplySizes();

    Session& m_session;
    QSplitter* m_splitMain;
    QWidget* m_leftPanel;
    QSplitter* m_splitInvEnv;
    ItemListView* m_environment;
    ItemListView* m_inventory;
    CompassPanel* m_compass;
    QWidget* m_memoPanel;
    QSplitter* m_splitDescNarr;
    QPlainTextEdit* m_description;
    QPlainTextEdit* m_narration;
    PageSizes m_wanted;
    bool m_sizesPending = true;
    bool m_leftPanelOnLeft = true;
};

} // namespace zolv::qt
