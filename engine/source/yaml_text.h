// yaml_text.h: writing scalars of the game source so that they read back exactly.
#pragma once

#include <optional>
#include <string>

namespace zolv::source {

bool IsValidUtf8(const std::string& text);

// Whether text can stand unquoted in block and flow context and reads back as this text.
bool IsPlainSafe(const std::string& text);

// A double-quoted scalar with escapes for quotes, backslashes, control and line-break characters.
std::string DoubleQuoted(const std::string& text);

// The text plain when that is safe, otherwise double-quoted. Text must be valid UTF-8.
std::string Scalar(const std::string& text);

// As Scalar, but a text that is not UTF-8 becomes !bytes with its bytes in base64.
std::string TextScalar(const std::string& text);

// A literal block scalar ("|-" and the lines) with its content indented by
// indent spaces, or none when the text cannot be written that way exactly
// (the result is checked by reading it back).
std::optional<std::string> BlockLiteral(const std::string& text, int indent);

} // namespace zolv::source
