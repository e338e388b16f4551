#pragma once

#include <string>
#include <string_view>

#include "output.h"
#include "problem.h"
#include "sheet.h"

namespace pelworth::sheet {

// One JSON Lines object, keys in the order level, lines, answer, x; no line break.
std::string toJson(const Problem& problem);

// A sheet as JSON Lines, one object per problem, each written as soon as it is made.
class JsonWriter final : public SheetWriter {
  public:
    explicit JsonWriter(Output& output) : output_(output) {}
    void add(Problem problem) override;
    void finish() override {}

  private:
    Output& output_;
};

// A JSON string literal, quotes included; UTF-8 passes through unchanged.
std::string jsonString(std::string_view text);

}  // namespace pelworth::sheet
