// procedure_reference.h: the reference page of every check and action, written from the catalogue.
#pragma once

#include "engine/procedures/procedure_catalogue.h"

#include <string>

namespace zolv {

/** What parameter i of a code names, in words, for one of its meanings ("a room (3 and up), 1 the Inventory or 2 Limbo"). */
std::string DescribeParameter(const ProcedureCode& code, int parameter, const ParameterMeaning& meaning);

/**
 * A check or action as the game source writes it, without braces: "action: 4,
 * p: [1, 0, 1]" (trailing zeros left out), or with names "action: set-property,
 * set: 1, property: 1". Names are used for codes of the catalogue, named
 * parameters only when every parameter that is not 0 has a name.
 */
std::string SourceCodeText(bool action, std::int64_t code, const ParameterValues& parameters, bool names);

/** The example row of a code in the game source: "{action: 4, p: [1, 0, 1, 0, 1, 1]}", or with names. */
std::string SourceExample(const ProcedureCode& code, bool names = false);

/** The whole page in Markdown: how parameters name things, then each check and each action. */
std::string ProcedureReferencePage();

} // namespace zolv
