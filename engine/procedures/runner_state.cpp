// runner_state.cpp: the in-memory procedure row.
#include "engine/procedures/runner_state.h"

namespace zolv {

// Visited and Result, values 3 and 4, are not set here and stay 0 from the member's initialiser;
// the parameters fill values 6 to 11.
TEvalObj::TEvalObj(int level, int type, int oper, int func, const std::array<int, 6>& parms)
{
    m_values[0] = level;
    m_values[1] = type;
    m_values[2] = oper;
    m_values[5] = func;
    for (std::size_t i = 0; i < parms.size(); ++i)
        m_values[6 + i] = parms[i];
}

std::array<int, 6> TEvalObj::Parms() const
{
    std::array<int, 6> parms{};
    for (std::size_t i = 0; i < parms.size(); ++i)
        parms[i] = m_values[6 + i];
    return parms;
}

} // namespace zolv
