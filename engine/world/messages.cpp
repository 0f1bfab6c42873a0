// messages.cpp: the message builder and the turn narration.
#include "engine/world/messages.h"

#include <unordered_set>

namespace zolv {

namespace {

/** The first link field; link k of a message row sits k positions after it. */
constexpr std::size_t kFirstLinkPosition = 5;
constexpr int kLinkCount = 10;

/** Nothing at the start of a paragraph, two spaces after a full stop, one space otherwise. */
std::string_view Separator(const MessageState& m)
{
    if (m.paragraphLength == 0)
        return {};
    return !m.buffer.empty() && m.buffer.back() == '.' ? std::string_view("  ") : std::string_view(" ");
}

void AppendRun(MessageState& m, std::string_view text)
{
    const std::string_view separator = Separator(m);
    m.buffer += separator;
    m.buffer += text;
    m.paragraphLength += static_cast<int>(separator.size()) + CharacterCount(text);
}

} // namespace

int CharacterCount(std::string_view text)
{
    int count = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

void MessageText(Session& session, bool clear, int n, int appearance, std::string prefix)
{
    MessageState& m = session.World().messages;
    if (clear) {
        m.buffer.clear();
        m.paragraphLength = 0;
        m.truncateCount = 0;
    }
    if (appearance < 0 || appearance >= kLinkCount)
        appearance = 0;
    if (!prefix.empty())
        AppendRun(m, prefix);

    const bool testing = session.State().options.testingMode;
    if (n <= 0 && prefix.empty() && testing)
        session.GetPorts().dialogs.Warning("Testing Mode warning : unable to read Msg " + std::to_string(n));

    Table& messages = session.Db().Get(TableId::M);
    std::unordered_set<int> visited;
    while (n > 0) {
        if (!visited.insert(n).second)
            break;
        const auto row = messages.Find("MsgNum", {n});
        if (!row) {
            if (testing) {
                m.buffer += " [Invalid Msg: " + std::to_string(n) + "]";
                m.paragraphLength = CharacterCount(m.buffer);
            }
            break;
        }
        if (m.truncateCount == 0)
            m.truncateCount = row->Int("Truncate");
        const std::string text = row->Text("MsgText");
        if (row->Bool("ForcePara")) {
            m.buffer += kBlankParagraph;
            m.buffer += text;
            m.paragraphLength = CharacterCount(text);
        } else {
            AppendRun(m, text);
        }
        n = row->At(kFirstLinkPosition + static_cast<std::size_t>(appearance)).AsInt32();
    }
}

void SetMessageBuffer(Session& session, std::string text)
{
    MessageState& m = session.World().messages;
    m.paragraphLength = CharacterCount(text);
    m.buffer = std::move(text);
    m.truncateCount = 0;
}

void Narrate(Session& session, int n, int appearance, std::string prefix)
{
    WorldState& world = session.World();
    NarrationState& narration = world.narration;
    if (narration.started) {
        world.messages.buffer = narration.turnText;
        MessageText(session, false, n, appearance, std::move(prefix));
    } else {
        narration.turnText.clear();
        MessageText(session, true, n, appearance, std::move(prefix));
    }
    narration.turnText = world.messages.buffer;
    narration.started = true;
}

void WriteNarration(Session& session)
{
    std::string text = session.World().narration.turnText;
    if (text.starts_with(kBlankParagraph))
        text.erase(0, kBlankParagraph.size());
    session.Display().screen.narrationText = std::move(text);
    session.Changed(DisplayPart::Narration);
}

void ResetNarration(Session& session)
{
    NarrationState& narration = session.World().narration;
    narration.turnText.clear();
    narration.started = false;
}

} // namespace zolv
