// map_model.cpp: preparing the levels, redrawing them, the redraw policy and the selection frame.
#include "engine/map/map_model.h"

#include "engine/app/game_settings.h"
#include "engine/database/queries.h"
#include "engine/map/exit_marks.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

namespace zolv {

namespace {

constexpr int kLevels = 5;
constexpr int kColourRowBase = 50;
constexpr const char* kLevelFont = "Times New Roman";
constexpr int kLevelFontSize = 8;
constexpr int kRedrawStep = 20;
constexpr int kRedrawFirstStep = 50;
/** The side of the square each colour is tried on. */
constexpr int kCalibrationSide = 10;

bool IsLevel(int level)
{
    return level >= 1 && level <= kLevels;
}

bool IsViewRecord(int level)
{
    return level >= 0 && level <= kLevels;
}

} // namespace

MapModel::MapModel(Session& session, MapImages& images) : m_session(session), m_images(images)
{
    for (int level = 1; level <= kLevels; ++level)
        m_views[Index(level)].caption = "Level " + std::to_string(level);
    m_calibrated = m_colours;
}

MapModel::~MapModel()
{
    if (&m_session.Map() != this)
        return;
    m_session.SetMap(nullptr);
    GameHooks& hooks = m_session.Hooks();
    hooks.prepareMaps = nullptr;
    hooks.resetMapView = nullptr;
    hooks.clearMapSelection = nullptr;
}

std::size_t MapModel::Index(int level)
{
    return IsViewRecord(level) ? static_cast<std::size_t>(level) : 0;
}

bool MapModel::MapPageShown() const
{
    return !m_session.Display().mainPageShown;
}

void MapModel::Notify(int level)
{
    m_images.LevelChanged(level);
}

Canvas* MapModel::LevelImage(int level)
{
    return IsLevel(level) ? m_images.LevelImage(level) : nullptr;
}

const LevelView& MapModel::View(int level) const
{
    return m_views[Index(level)];
}

void MapModel::SetZoomIndex(int level, int zoomIndex)
{
    if (IsViewRecord(level) && IsZoomIndex(zoomIndex))
        m_views[Index(level)].zoomIndex = zoomIndex;
}

void MapModel::SetLevelChanged(int level, bool changed)
{
    if (IsViewRecord(level))
        m_views[Index(level)].changed = changed;
}

void MapModel::SetScroll(int level, ScrollPosition position)
{
    if (IsLevel(level))
        m_views[Index(level)].scroll = position;
}

void MapModel::ScrollTo(int level, ScrollPosition position)
{
    if (!IsLevel(level))
        return;
    m_views[Index(level)].scroll = position;
    Notify(level);
}

const MapColours& MapModel::Colours(int level) const
{
    return m_colours[IsLevel(level) ? Index(level) : 1];
}

CanvasColour MapModel::CalibratedColour(int level, MapColourSlot slot) const
{
    return m_calibrated[IsLevel(level) ? Index(level) : 1].Of(slot);
}

bool MapModel::IsRoomPixel(int level, CanvasPoint at)
{
    Canvas* canvas = LevelImage(level);
    // A picture without pixels is not on show: nothing on it can be clicked.
    if (canvas == nullptr || !canvas->HoldsPixels())
        return false;
    const CanvasColour shown = canvas->Pixel(at);
    if (shown == kNoPixel)
        return false;
    const MapColours& calibrated = m_calibrated[Index(level)];
    return shown == calibrated.Of(MapColourSlot::Room) || shown == calibrated.Of(MapColourSlot::Label) ||
           shown == calibrated.Of(MapColourSlot::Current);
}

void MapModel::PrepareMaps()
{
    // The last game's pictures go before this game's are made.
    for (int level = 1; level <= kLevels; ++level)
        ReleaseLevelImage(level);
    for (LevelView& view : m_views)
        view.zoomIndex = kZoomIndexX4;
    ReadMapColours();
    for (int level = 1; level <= kLevels; ++level)
        SizeLevelImage(level);
    CalibrateMapColours();
    LevelView& grid = m_views[0];
    grid.rows = grid.columns = 0;
    if (const auto row = m_session.Db().Get(TableId::R).Find("RNum", {0})) {
        grid.rows = row->Int("MRow");
        grid.columns = row->Int("MCol");
    }
}

void MapModel::ReadMapColours()
{
    GameDatabase& db = m_session.Db();
    for (int level = 1; level <= kLevels; ++level)
        m_colours[Index(level)] = MapColoursFromText(GVDescText(db, -(kColourRowBase + level)));
}

void MapModel::CalibrateMapColours()
{
    m_calibrated = m_colours;
    Canvas* level1 = LevelImage(1);
    if (level1 == nullptr)
        return;
    // A scratch picture of the same kind shows the colours as level 1 would, without making level 1's
    // pixels (the whole picture) for a 10 x 10 square.
    const std::unique_ptr<Canvas> scratch = level1->MakeScratch({kCalibrationSide, kCalibrationSide});
    Canvas* canvas = scratch ? scratch.get() : level1;
    canvas->Pen().mode = PenMode::Copy;
    canvas->Pen().style = PenStyle::Solid;
    canvas->Brush().style = BrushStyle::Solid;
    for (int level = 1; level <= kLevels; ++level) {
        for (std::size_t slot = 0; slot < kMapColourSlotCount; ++slot) {
            const CanvasColour colour = m_colours[Index(level)].slots[slot];
            canvas->Pen().colour = colour;
            canvas->Brush().colour = colour;
            canvas->Rectangle({0, 0, kCalibrationSide, kCalibrationSide});
            canvas->Flush();
            const CanvasColour shown = canvas->Pixel({kCalibrationSide / 2, kCalibrationSide / 2});
            // A picture too small to hold the square cannot tell; the nominal colour is the best guess.
            if (shown != kNoPixel)
                m_calibrated[Index(level)].slots[slot] = shown;
        }
    }
    if (!scratch)
        Notify(1);
}

void MapModel::SizeLevelImage(int level)
{
    if (!IsLevel(level))
        return;
    const auto row = m_session.Db().Get(TableId::R).Find("RNum", {-level});
    if (!row)
        return;
    LevelView& view = m_views[Index(level)];
    view.caption = row->Text("MName");
    view.rows = row->Int("MRow");
    view.columns = row->Int("MCol");
    const LevelLayout layout =
        LayOutLevelImage(view.zoomIndex, view.rows, view.columns, m_images.ScrollBoxSize(level));
    view.offsetX = layout.offsetX;
    view.offsetY = layout.offsetY;
    view.image = layout.image;
    if (Canvas* canvas = LevelImage(level)) {
        // A new size is redrawn whole anyway: the old pixels go first rather than being copied.
        if (!(canvas->Size() == layout.image))
            ReleaseLevelImage(level);
        canvas->Resize(layout.image);
        CanvasFont& font = canvas->Font();
        font.colour = m_colours[Index(level)].Of(MapColourSlot::Label);
        font.size = kLevelFontSize;
        font.name = kLevelFont;
    }
    Notify(level);
}

void MapModel::ClearLevelImage(int level)
{
    Canvas* canvas = LevelImage(level);
    if (canvas == nullptr)
        return;
    const CanvasColour background = m_colours[Index(level)].Of(MapColourSlot::Background);
    CanvasPen& pen = canvas->Pen();
    pen.mode = PenMode::Copy;
    pen.style = PenStyle::Solid;
    pen.colour = background;
    canvas->Brush() = {background, BrushStyle::Solid};
    const CanvasSize size = canvas->Size();
    canvas->Rectangle({0, 0, size.width + 5, size.height + 5});
    m_views[Index(level)].boxColour = background;
}

void MapModel::ScrollToMapCentre(int level)
{
    if (!IsLevel(level))
        return;
    LevelView& view = m_views[Index(level)];
    view.scroll = CentredScroll(view.zoomIndex, view.image, m_images.ScrollBoxSize(level));
    Notify(level);
}

void MapModel::RedrawLevel(int level)
{
    DisplayModel& display = m_session.Display();
    bool finish = false;
    Progress* progress = nullptr;
    if (display.welcomeVisible) {
        m_session.ProgressOf(StatusBarId::Welcome).Step("Redrawing...", kRedrawStep);
    } else {
        progress = &m_session.ProgressOf(StatusBarId::Main);
        if (display.mainStatus.percentage >= 0) {
            progress->Step("Redrawing...", kRedrawStep);
        } else {
            progress->Begin("");
            progress->Step("Redrawing...", kRedrawFirstStep);
            finish = true;
        }
    }

    if (LevelImage(level) != nullptr) {
        ClearLevelImage(level);
        GameDatabase& db = m_session.Db();
        const std::vector<Row> rooms = QryAllVisibleByLevel(db, level);
        int first = std::numeric_limits<int>::max();
        int last = std::numeric_limits<int>::min();
        for (const Row& room : rooms) {
            first = std::min(first, room.Int("RNum"));
            last = std::max(last, room.Int("RNum"));
        }
        const LevelExits& exits = ExitsOfLevel(level, first, last);
        m_redrawing = true;
        m_levelExits = &exits;
        for (const Row& room : rooms)
            DrawRoomRow(room);
        m_levelExits = nullptr;
        m_redrawing = false;
        m_views[Index(level)].changed = false;
        Notify(level);
        // Only the level on show (or the one the map page opens on) and the one just drawn keep
        // their pixels; any other is drawn again when shown.
        const int shown = m_session.Display().mapPage.levelShown;
        for (int other = 1; other <= kLevels; ++other) {
            if (other != level && other != shown)
                ReleaseLevelImage(other);
        }
    }

    if (finish)
        progress->Finish();
}

const LevelExits& MapModel::ExitsOfLevel(int level, int first, int last)
{
    GameDatabase& db = m_session.Db();
    Table& table = db.Get(TableId::X);
    ExitsRead& read = m_exitsRead[Index(level)];
    if (!read.exits || read.first != first || read.last != last || read.generation != db.Generation() ||
        read.writes != table.WriteCount()) {
        read.exits = std::make_unique<LevelExits>(table, first, last);
        read.first = first;
        read.last = last;
        read.generation = db.Generation();
        read.writes = table.WriteCount();
    }
    return *read.exits;
}

void MapModel::RedrawVisibleLevels()
{
    // Level 1, which the map page opens on, is drawn now; the other pictures hold no pixels (the last
    // game's went first) and stay so until their level is shown: the changed flags see that they are
    // drawn then. Pictures that always hold their pixels are all drawn now.
    const auto& tabs = m_session.Display().mapPage.levelTabVisible;
    for (int level = 1; level <= kLevels; ++level) {
        if (tabs[static_cast<std::size_t>(level - 1)] && (level == 1 || HoldsPixels(level)))
            RedrawLevel(level);
        else
            ReleaseLevelImage(level);
        ScrollToMapCentre(level);
    }
}

bool MapModel::HoldsPixels(int level) const
{
    const Canvas* canvas = IsLevel(level) ? m_images.LevelImage(level) : nullptr;
    return canvas == nullptr || canvas->HoldsPixels();
}

void MapModel::ReleaseLevelImage(int level)
{
    Canvas* canvas = LevelImage(level);
    if (canvas == nullptr)
        return;
    canvas->Release();
    if (!canvas->HoldsPixels()) {
        m_views[Index(level)].changed = true;
        Notify(level);
    }
}

void MapModel::RedrawForProcedure(int level, bool frame)
{
    if (!m_holding) {
        // A picture without pixels is not on show; it is drawn whole when it is.
        if (!HoldsPixels(level)) {
            SetLevelChanged(level, true);
            return;
        }
        RedrawLevel(level);
        if (frame && MapPageShown() && m_selection.level == level)
            ToggleSelectionMarker();
        return;
    }
    if (IsLevel(level))
        m_held[Index(level)] = {true, frame};
    else if (!m_heldWithoutPicture)
        m_heldWithoutPicture = level;
}

void MapModel::MapRoomChanged(int room)
{
    const auto row = m_session.Db().Get(TableId::R).Find("RNum", {room});
    if (!row || row->Int("RDrawType") <= 0)
        return;
    const Value& levelValue = row->Get("MLevel");
    if (levelValue.IsNull())
        return;
    const int level = levelValue.AsInt32();

    int& pause = m_session.FinishPauseMs();
    pause = 0;
    if (m_session.State().options.mapUpdateMode)
        RedrawForProcedure(level, true);
    else
        SetLevelChanged(level, true);
    pause = kFinishPauseMs;
}

void MapModel::MapLevelChanged(int level)
{
    if (level <= 0)
        return;
    int& pause = m_session.FinishPauseMs();
    pause = 0;
    if (m_session.State().options.mapUpdateMode)
        RedrawForProcedure(level, false);
    else
        SetLevelChanged(level, true);
    pause = kFinishPauseMs;
}

void MapModel::RedrawChangedLevels()
{
    for (int level = 1; level <= kLevels; ++level) {
        if (m_views[Index(level)].changed)
            RedrawForProcedure(level, false);
    }
}

void MapModel::HoldRedraws()
{
    m_holding = true;
    m_holdGeneration = m_session.Db().Generation();
    m_held = {};
    m_heldWithoutPicture.reset();
    m_heldRooms.clear();
}

void MapModel::DrawHeldRedraws()
{
    if (!m_holding)
        return;
    m_holding = false;
    const std::array<HeldRedraw, 6> held = std::exchange(m_held, {});
    const std::optional<int> withoutPicture = std::exchange(m_heldWithoutPicture, std::nullopt);
    const std::vector<int> rooms = std::exchange(m_heldRooms, {});
    // A game that ended (or was replaced) during the action has nothing left to draw.
    if (!m_session.Db().IsConnected() || m_session.Db().Generation() != m_holdGeneration)
        return;
    // Rooms are painted over the picture, so the selection frame comes off first and goes back on
    // afterwards, as a room change does it.
    const bool frame = !rooms.empty() && MapPageShown() && RoomSelected();
    if (frame)
        ToggleSelectionMarker();
    for (const int room : rooms)
        DrawRoomNow(room);
    if (frame)
        ToggleSelectionMarker();
    // The redraws that procedures cause finish without the usual pause.
    int& pause = m_session.FinishPauseMs();
    pause = 0;
    if (withoutPicture)
        RedrawLevel(*withoutPicture);
    for (int level = 1; level <= kLevels; ++level) {
        if (held[Index(level)].wanted)
            RedrawForProcedure(level, held[Index(level)].frame);
    }
    pause = kFinishPauseMs;
}

void MapModel::ShowLevelTab(int level)
{
    // The picture was laid out when the game was prepared; the page only has to show it.
    if (IsLevel(level))
        Notify(level);
}

void MapModel::ToggleSelectionMarker()
{
    const int level = m_selection.level;
    Canvas* canvas = LevelImage(level);
    if (canvas == nullptr)
        return;
    // A picture without pixels gets its frame when it is drawn again and shown.
    if (!canvas->HoldsPixels()) {
        if (m_hooks.selectionMarkerToggled)
            m_hooks.selectionMarkerToggled();
        return;
    }
    const LevelView& view = m_views[Index(level)];
    const int cell = CellSize(view.zoomIndex);
    const int thin = view.zoomIndex == kZoomIndexX1 ? 1 : 0;

    canvas->Brush().style = BrushStyle::Clear;
    CanvasPen& pen = canvas->Pen();
    pen.colour = m_colours[Index(level)].Of(MapColourSlot::Background) == kColourGray ? kColourSilver : kColourGray;
    pen.mode = PenMode::NotXor;
    // Both calls of a pair must draw the same pixels, whatever style the last drawing left.
    pen.style = PenStyle::Solid;
    pen.width = 5 - 2 * thin;
    const int left = view.offsetX + cell * ClipGrid(m_selection.column) - 3 + thin;
    const int top = view.offsetY + cell * ClipGrid(m_selection.row) - 3 + thin;
    canvas->Rectangle({left, top, left + cell + 6 - 2 * thin, top + cell + 6 - 2 * thin});
    pen.mode = PenMode::Copy;
    pen.width = 1;

    if (m_hooks.selectionMarkerToggled)
        m_hooks.selectionMarkerToggled();
    Notify(level);
}

void MapModel::LockSelectedToCurrent()
{
    if (RoomSelected() && MapPageShown())
        ToggleSelectionMarker();
    Table& rooms = m_session.Db().Get(TableId::R);
    auto row = rooms.Find("RNum", {m_session.World().currentRoom});
    // A room drawn inside its map parent is shown in the parent's cell, so the frame goes there.
    if (row && row->Int("MDrawType") == 2 && row->Int("MParent") >= 3) {
        if (auto parent = rooms.Find("RNum", {row->Int("MParent")}))
            row = std::move(parent);
    }
    if (row)
        m_selection = {row->Int("MRow"), row->Int("MCol"), row->Int("MLevel")};
    if (MapPageShown())
        ToggleSelectionMarker();
    if (m_hooks.showSelectedRoomInfo)
        m_hooks.showSelectedRoomInfo();
}

void MapModel::ResetMapView()
{
    for (LevelView& view : m_views)
        view.changed = false;
    // A level whose picture holds no pixels is drawn when it is first shown.
    for (int level = 1; level <= kLevels; ++level)
        m_views[Index(level)].changed = !HoldsPixels(level);
    m_held = {};
    m_heldWithoutPicture.reset();
    m_heldRooms.clear();
    ClearSelection();
}

void AttachMap(Session& session, MapModel& map)
{
    GameHooks& hooks = session.Hooks();
    hooks.prepareMaps = [&map] {
        map.PrepareMaps();
        map.RedrawVisibleLevels();
    };
    hooks.resetMapView = [&map] { map.ResetMapView(); };
    hooks.clearMapSelection = [&map] { map.ClearSelection(); };
    session.SetMap(&map);
}

} // namespace zolv
