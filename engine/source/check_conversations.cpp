// check_conversations.cpp: conversation layers, choices and the responses they lead to.
#include "engine/source/check_context.h"

#include <array>
#include <unordered_map>
#include <vector>

namespace zolv::check {

namespace {

// The VCParm fields a choice's response selection reads, by VCType 0 to 3.
std::vector<std::size_t> ResponseParms(std::int64_t type)
{
    // The numbers are suffixes of the VCParm fields, so type 1 gives VCParm1, VCParm4 and VCParm7.
    // An unknown type gives an empty list, and no response is looked up for it.
    switch (type) {
    case 0:
        return {1};
    case 1:
        return {1, 4, 7};
    case 2:
        return {0, 1, 2};
    case 3:
        return {0, 1, 2, 3, 4, 5, 6, 7, 8};
    default:
        return {};
    }
}

// Judges each VH row by its layer. Layer 0 carries the conversation's name, so its VParm must be
// the number of a C row of type 6; a row of another layer needs a layer 0 in the same
// conversation. If conversation 7 has only layers 1 and 2, both rows are reported.
void CheckHeaders(CheckContext& context)
{
    const TableData& headers = context.Get(TableId::VH);
    for (std::size_t r = 0; r < headers.Rows().size(); ++r) {
        const TableRow& row = headers.Rows()[r];
        const std::int64_t conversation = headers.Int(row, "VNum");
        const std::int64_t layer = headers.Int(row, "VLayer");
        const std::int64_t name = headers.Int(row, "VParm");
        if (layer == 0 && !context.HasComment(name, 6))
            context.Report(TableId::VH, r, "VParm",
                           "the conversation's name is row (" + std::to_string(name) + ", 6) of C, which does not exist");
        if (layer != 0 && !context.HasLayer(conversation, 0))
            context.Report(TableId::VH, r, "VNum",
                           "conversation " + std::to_string(conversation) + " has no layer 0 to start with");
    }
}

// Follows each choice from its own layer, through the responses it may select, to the layers those
// lead to. A choice on a missing layer still has its parameters checked, so one row can give
// several problems.
void CheckChoices(CheckContext& context)
{
    static constexpr std::array<std::string_view, 9> parms{"VCParm0", "VCParm1", "VCParm2", "VCParm3", "VCParm4",
                                                           "VCParm5", "VCParm6", "VCParm7", "VCParm8"};
    const TableData& choices = context.Get(TableId::Vc);
    const TableData& responses = context.Get(TableId::T);
    // The TFollow of each row of T by its TNum, in table order.
    std::unordered_map<std::int64_t, std::vector<std::int64_t>> follows;
    // Rows of T may share a TNum and lead to different layers, so each TFollow is kept.
    for (const TableRow& t : responses.Rows())
        follows[responses.Int(t, "TNum")].push_back(responses.Int(t, "TFollow"));
    for (std::size_t r = 0; r < choices.Rows().size(); ++r) {
        const TableRow& row = choices.Rows()[r];
        const std::int64_t conversation = choices.Int(row, "VNum");
        const std::int64_t layer = choices.Int(row, "VLayer");
        if (!context.HasLayer(conversation, layer))
            context.Report(TableId::Vc, r, "VLayer",
                           "layer " + std::to_string(layer) + " of conversation " + std::to_string(conversation) +
                               " does not exist in VH");
        const std::int64_t type = choices.Int(row, "VCType");
        // Type 4 holds a procedure in VCParm0, so its parameters must not be read as responses.
        if (type == 4) {
            const std::int64_t procedure = choices.Int(row, "VCParm0");
            if (procedure > 0 && !context.HasProcedure(procedure))
                context.Report(TableId::Vc, r, "VCParm0", "procedure " + std::to_string(procedure) + " does not exist");
            continue;
        }
        for (std::size_t p : ResponseParms(type)) {
            const std::int64_t response = choices.Int(row, parms[p]);
            // 0 marks an unused slot; a negative number is still looked up.
            if (response == 0)
                continue;
            if (!context.HasResponse(response)) {
                context.Report(TableId::Vc, r, parms[p], "response " + std::to_string(response) + " does not exist");
                continue;
            }
            const auto found = follows.find(response);
            if (found == follows.end())
                continue;
            // Layers are sought in the choice's own conversation, so one response can be fine for
            // one choice and reported for another.
            for (const std::int64_t follow : found->second) {
                if (follow > 0 && !context.HasLayer(conversation, follow))
                    context.Report(TableId::Vc, r, parms[p],
                                   "response " + std::to_string(response) + " leads to layer " +
                                       std::to_string(follow) + ", which conversation " +
                                       std::to_string(conversation) + " does not have");
            }
        }
    }
}

} // namespace

void CheckConversations(CheckContext& context)
{
    CheckHeaders(context);
    CheckChoices(context);
}

} // namespace zolv::check
