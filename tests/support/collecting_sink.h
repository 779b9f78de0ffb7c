#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "ephem/message_sink.h"

namespace skyledger {

// A message sink for tests: keeps every record it is told, in order.
class CollectingSink : public MessageSink {
public:
    void message(std::string_view record) override { lines.emplace_back(record); }
    std::vector<std::string> lines;
};

}  // namespace skyledger
