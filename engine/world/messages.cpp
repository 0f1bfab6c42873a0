// messages.cpp: the message builder and the turn narration.
#include "engine/world/messages.h"

#include <algorithm>
#include <climits>
#include <unordered_set>

namespace zolv {

namespace {

/** The first link field; link k of a message row sits k positions after it. */
constexpr std::size_t kFirstLinkPosition = 5;
constexpr int kLinkCount = 10;

/**
 * Where a message chain is built: the message buffer, or the turn narration,
 * which keeps its own character count so that appending to a long turn costs
 * only what is appended.
 */
class BuildTarget {
public:
    BuildTarget(MessageState& state, std::string& text, long long* characters = nullptr)
        : m_state(state), m_text(text), m_characters(characters)
    {
    }

    /** Nothing at the start of a paragraph, two spaces after a full stop, one space otherwise. */
    std::string_view Separator() const
    {
        if (m_state.paragraphLength == 0)
            return {};
        return !m_text.empty() && m_text.back() == '.' ? std::string_view("  ") : std::string_view(" ");
    }

    void AppendRun(std::string_view text)
    {
        const std::string_view separator = Separator();
        const int count = static_cast<int>(separator.size()) + CharacterCount(text);
        m_text += separator;
        m_text += text;
        m_state.paragraphLength += count;
        Counted(count);
    }

    void AppendParagraph(std::string_view text)
    {
        const int count = CharacterCount(text);
        m_text += kBlankParagraph;
        m_text += text;
        m_state.paragraphLength = count;
        Counted(static_cast<int>(kBlankParagraph.size()) + count);
    }

    /** Appends text that belongs to the paragraph without a separator; the paragraph then spans the whole text. */
    void AppendWholeParagraph(std::string_view text)
    {
        m_text += text;
        Counted(CharacterCount(text));
        const long long whole = m_characters != nullptr ? *m_characters : CharacterCount(m_text);
        m_state.paragraphLength = static_cast<int>(std::min<long long>(whole, INT_MAX));
    }

private:
    void Counted(int count)
    {
        if (m_characters != nullptr)
            *m_characters += count;
    }

    MessageState& m_state;
    std::string& m_text;
    long long* m_characters;
};

/** Appends message n and its chain for the appearance after prefix: the steps of MessageText after the clear. */
void BuildMessage(Session& session, BuildTarget target, int n, int appearance, std::string_view prefix)
{
    MessageState& m = session.World().messages;
    if (appearance < 0 || appearance >= kLinkCount)
        appearance = 0;
    if (!prefix.empty())
        target.AppendRun(prefix);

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
            if (testing)
                target.AppendWholeParagraph(" [Invalid Msg: " + std::to_string(n) + "]");
            break;
        }
        if (m.truncateCount == 0)
            m.truncateCount = row->Int("Truncate");
        const std::string text = row->Text("MsgText");
        if (row->Bool("ForcePara"))
            target.AppendParagraph(text);
        else
            target.AppendRun(text);
        n = row->At(kFirstLinkPosition + static_cast<std::size_t>(appearance)).AsInt32();
    }
}

void ClearBuilder(MessageState& m)
{
    m.buffer.clear();
    m.paragraphLength = 0;
    m.truncateCount = 0;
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
    if (clear)
        ClearBuilder(m);
    BuildMessage(session, BuildTarget(m, m.buffer), n, appearance, prefix);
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
    MessageState& m = world.messages;
    if (!narration.started) {
        narration.turnText.clear();
        narration.characters = 0;
        ClearBuilder(m);
    }
    BuildMessage(session, BuildTarget(m, narration.turnText, &narration.characters), n, appearance, prefix);
    narration.started = true;
}

void WriteNarration(Session& session)
{
    NarrationState& narration = session.World().narration;
    std::string text;
    text.swap(narration.turnText);
    narration.characters = 0;
    if (text.starts_with(kBlankParagraph))
        text.erase(0, kBlankParagraph.size());
    session.Display().screen.narrationText = std::move(text);
    session.Changed(DisplayPart::Narration);
}

void ResetNarration(Session& session)
{
    NarrationState& narration = session.World().narration;
    narration.turnText.clear();
    narration.characters = 0;
    narration.started = false;
}

} // namespace zolv
