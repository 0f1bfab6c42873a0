// recording_map.cpp: the call log of the map stand-in.
#include "tests/support/recording_map.h"

namespace zolv::test {

void RecordingMap::Record(std::string line)
{
    if (onCall)
        onCall(line);
    calls.push_back(std::move(line));
}

} // namespace zolv::test
