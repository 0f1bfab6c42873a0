// dialogs.h: message boxes the engine asks the front end to show.
#pragma once

#include <string>

namespace zolv {

enum class Answer { Ok, Yes, No, Cancel };

/**
 * Message boxes. Each call is modal: it returns when the user has answered.
 * A line break inside a text is a single carriage return ("\r").
 */
class Dialogs {
public:
    virtual ~Dialogs() = default;
    /** A warning with an OK button. */
    virtual void Warning(const std::string& text) = 0;
    /** An error with an OK button. */
    virtual void Error(const std::string& text) = 0;
    /** An information box with an OK button. */
    virtual void Information(const std::string& text) = 0;
    /** A question with Yes and No; true for Yes. */
    virtual bool AskYesNo(const std::string& text) = 0;
    /** A question with Yes, No and Cancel. */
    virtual Answer AskYesNoCancel(const std::string& text) = 0;
};

} // namespace zolv
