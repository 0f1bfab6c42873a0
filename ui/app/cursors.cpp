// cursors.cpp: the action cursors from the resource pictures, each with its hot spot.
#include "ui/app/cursors.h"

#include "engine/app/action_modes.h"

#include <QPixmap>
#include <QPoint>
#include <QString>

#include <array>

// The pictures live in a static library, whose resources are registered by hand.
static void RegisterPictures()
{
    Q_INIT_RESOURCE(pictures);
}

namespace zolv::qt {

namespace {

// Where each picture points: the pupil, the grip, the ear, the tip of the
// speech bubble's tail, the fingertip, the eye, the foot of the flag pole and
// the fingertip again; index 0 is mode 1.
constexpr std::array<QPoint, 8> kHotSpots{{
    {16, 16}, // Examine
    {16, 11}, // Take/Drop
    {16, 14}, // Listen
    {3, 29},  // Talk
    {13, 2},  // Use
    {12, 11}, // Look in Direction
    {4, 29},  // Hint
    {9, 2},   // Use-with
}};

void EnsurePictures()
{
    static const bool registered = (RegisterPictures(), true);
    (void)registered;
}

} // namespace

QCursor ActionCursor(int mode)
{
    const std::string_view name = zolv::ActionCursorName(mode);
    if (name.empty())
        return QCursor(Qt::ArrowCursor);
    // The pictures are named after the cursor resources, in lower case.
    EnsurePictures();
    const QString path = QStringLiteral(":/cursors/%1.png")
                             .arg(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())).toLower());
    const QPixmap picture(path);
    if (picture.isNull())
        return QCursor(Qt::ArrowCursor);
    const QPoint hotSpot = kHotSpots[static_cast<std::size_t>(mode - 1)];
    return QCursor(picture, hotSpot.x(), hotSpot.y());
}

QIcon ApplicationIcon()
{
    EnsurePictures();
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/zolv-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace zolv::qt
