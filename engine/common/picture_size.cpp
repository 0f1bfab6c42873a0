// picture_size.cpp: header parsing for the picture formats games store.
#include "engine/common/picture_size.h"

#include <cstdlib>

namespace zolv {

namespace {

// Finds a picture's width and height in its header bytes, without decoding pixels. ReadPictureSize
// chooses the format by the leading bytes and tests the length first, because Big32 and Little32
// index without bounds checks. PNG, BMP and GIF keep the size at fixed offsets, while Jpeg has to
// walk the segments to reach it. Every size found passes through Checked, which turns anything
// outside 1 to 32767 into no result.
std::uint32_t Big32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

std::uint32_t Little32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return (std::uint32_t{b[at + 3]} << 24) | (std::uint32_t{b[at + 2]} << 16) | (std::uint32_t{b[at + 1]} << 8) | b[at];
}

// The 64-bit parameters keep a PNG width such as 0x80000000 positive, so the limit rejects it
// before the narrowing to int.
std::optional<PictureSize> Checked(std::int64_t width, std::int64_t height)
{
    // Anything larger is no splash picture but damaged or hostile data.
    constexpr std::int64_t kLimit = 32767;
    if (width <= 0 || height <= 0 || width > kLimit || height > kLimit)
        return std::nullopt;
    return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<PictureSize> Jpeg(const std::vector<std::uint8_t>& b)
{
    std::size_t at = 2;
    // The furthest byte read in a round is at + 8, which this bound covers.
    while (at + 9 < b.size()) {
        if (b[at] != 0xFF)
            return std::nullopt;
        const std::uint8_t marker = b[at + 1];
        const std::size_t length = (std::size_t{b[at + 2]} << 8) | b[at + 3];
        // C4, C8 and CC lie in the range but are no frame headers, so they are skipped like other
        // segments.
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // The frame header stores the height before the width, so the later pair is passed first.
        if (startOfFrame)
            return Checked((b[at + 7] << 8) | b[at + 8], (b[at + 5] << 8) | b[at + 6]);
        if (length < 2)
            return std::nullopt;
        // The length counts its own two bytes but not the two of the marker: from 2, a length of
        // 16 leads to 20. A length under 2 could not hold itself and was refused above.
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<PictureSize> ReadPictureSize(const std::vector<std::uint8_t>& b)
{
    static const std::uint8_t png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (b.size() >= 24 && std::equal(std::begin(png), std::end(png), b.begin()))
        return Checked(Big32(b, 16), Big32(b, 20));
    if (b.size() >= 26 && b[0] == 'B' && b[1] == 'M') {
        // Read as signed, so a negative width fails in Checked. The height's absolute value is
        // taken in 64 bits, where even the lowest 32-bit value fits.
        const auto width = static_cast<std::int32_t>(Little32(b, 18));
        const auto height = static_cast<std::int32_t>(Little32(b, 22));
        // A negative height marks a top-down bitmap.
        return Checked(width, std::llabs(height));
    }
    if (b.size() >= 10 && b[0] == 'G' && b[1] == 'I' && b[2] == 'F')
        return Checked(b[6] | (b[7] << 8), b[8] | (b[9] << 8));
    if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8)
        return Jpeg(b);
    return std::nullopt;
}

} // namespace zolv
