// prompts.cpp: modal answers in text.
#include "prompts.h"

#include "screen_text.h"

#include <algorithm>

namespace zolv::play {

// Asks questions and shows windows as text, letting the screen catch up first so that earlier
// output stays above them. A question repeats until the lowered line equals one of the answers or
// the input ends. Lowering touches only A to Z and leaves other bytes as they are.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return text;
}

std::string AskFor(LineInput& input, PrintedText& out, const std::vector<std::string>& answers,
                   const std::string& defaultAnswer)
{
    std::string prompt = "(";
    for (std::size_t i = 0; i < answers.size(); ++i)
        prompt += (i > 0 ? "/" : "") + answers[i];
    prompt += ") ";
    while (true) {
        const auto line = input.Read(prompt);
        if (!line) {
            out.Write("(no more input: " + defaultAnswer + ")\n");
            return defaultAnswer;
        }
        const std::string answer = Lower(*line);
        // Only the typed line is lowered, so the answers must be passed in lower case to be
        // matched.
        if (std::find(answers.begin(), answers.end(), answer) != answers.end())
            return answer;
        // Cuts off the bracket in front and the bracket and blank behind: "(yes/no) " has 9
        // characters, and 6 from position 1 give "yes/no".
        out.Write("Answer " + prompt.substr(1, prompt.size() - 3) + ".\n");
    }
}

void ShowWindow(LineInput& input, PrintedText& out, const std::string& kind, const std::string& text)
{
    input.CatchUp();
    out.Bold("[" + kind + "]");
    const std::string body = Trimmed(text);
    out.Write(body.find('\n') == std::string::npos ? " " : "\n");
    out.Write(body + "\n");
}

} // namespace zolv::play
