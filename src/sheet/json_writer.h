#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "output.h"
#include "problem.h"
#include "sheet.h"
#include "worked_steps.h"

namespace pelworth::sheet {

// One JSON Lines object, keys in the order level, lines, answer, x; no line break. A
// `version` ("A", …) follows the level when given; with `steps`, a key "steps" follows x: a
// list of {"do": note, "eq": line}.
std::string toJson(const Problem& problem, std::string_view version = {},
                   const std::vector<Step>* steps = nullptr);

// Sheets as JSON Lines, one object per problem, each written as soon as it is made, with
// the version of its sheet when there are several; with `steps`, each problem's steps are
// worked out as it is written.
class JsonWriter final : public SheetWriter {
  public:
    JsonWriter(bool steps, Output& output) : steps_(steps), output_(output) {}
    void begin(Sheet heading) override { version_ = std::move(heading.version); }
    void add(Problem problem) override;
    void finish() override {}

  private:
    bool steps_;
    std::string version_;
    Output& output_;
};

// A JSON string literal, quotes included; UTF-8 passes through unchanged.
std::string jsonString(std::string_view text);

}  // namespace pelworth::sheet
