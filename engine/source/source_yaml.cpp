// source_yaml.cpp: helpers for reading YAML nodes.
#include "engine/source/source_yaml.h"

namespace zolv::source {

SourceMark MarkOf(const YAML::Node& node)
{
    const YAML::Mark mark = node.Mark();
    if (mark.is_null() || mark.line < 0)
        return {};
    return {mark.line + 1, mark.column + 1};
}

SourceMark MarkOr(const YAML::Node& node, SourceMark fallback)
{
    if (!node || node.IsNull())
        return fallback;
    const SourceMark mark = MarkOf(node);
    return mark.Known() ? mark : fallback;
}

bool IsPlain(const YAML::Node& node)
{
    return node.IsScalar() && node.Tag() == "?";
}

std::optional<std::int64_t> ReadInteger(const YAML::Node& node)
{
    if (!node.IsScalar())
        return std::nullopt;
    std::int64_t value = 0;
    if (!ParseInteger(node.Scalar(), value))
        return std::nullopt;
    return value;
}

std::optional<bool> ReadBoolean(const YAML::Node& node)
{
    if (!node.IsScalar())
        return std::nullopt;
    const std::string& text = node.Scalar();
    if (text == "true" || text == "True" || text == "TRUE" || text == "1")
        return true;
    if (text == "false" || text == "False" || text == "FALSE" || text == "0")
        return false;
    return std::nullopt;
}

std::optional<std::string> ReadText(const YAML::Node& node)
{
    if (!node || node.IsNull())
        return std::string();
    if (!node.IsScalar())
        return std::nullopt;
    if (node.Tag() == kBytesTag) {
        const std::vector<unsigned char> bytes = YAML::DecodeBase64(node.Scalar());
        return std::string(bytes.begin(), bytes.end());
    }
    return node.Scalar();
}

std::string Describe(const YAML::Node& node)
{
    if (!node || node.IsNull())
        return "nothing";
    if (node.IsSequence())
        return "a list";
    if (node.IsMap())
        return "a map";
    std::string text = node.Scalar();
    if (text.size() > 40)
        text = text.substr(0, 37) + "...";
    return "'" + text + "'";
}

} // namespace zolv::source
