// procedure_reference.h: the reference page of every check and action, written from the catalogue.
#pragma once

#include "engine/procedures/procedure_catalogue.h"

#include <string>

namespace zolv {

/** What parameter i of a code names, in words, for one of its meanings ("a room (3 and up), 1 the Inventory or 2 Limbo"). */
std::string DescribeParameter(const ProcedureCode& code, int parameter, const ParameterMeaning& meaning);

/** A row of the code in the game source: "{action: 4, p: [1, 0, 1, 0, 1, 1]}". */
std::string SourceExample(const ProcedureCode& code);

/** The whole page in Markdown: how parameters name things, then each check and each action. */
std::string ProcedureReferencePage();

} // namespace zolv
