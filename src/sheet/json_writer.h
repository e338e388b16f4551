#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "output.h"
#include "problem.h"
#include "sheet.h"
#include "worked_steps.h"

namespace pelworth::sheet {

// One JSON Lines object, keys in the order level, lines, answer, x; no line break. With
// `steps`, a key "steps" follows: a list of {"do": note, "eq": line}.
std::string toJson(const Problem& problem, const std::vector<Step>* steps = nullptr);

// A sheet as JSON Lines, one object per problem, each written as soon as it is made; with
// `steps`, each problem's steps are worked out as it is written.
class JsonWriter final : public SheetWriter {
  public:
    JsonWriter(bool steps, Output& output) : steps_(steps), output_(output) {}
    void add(Problem problem) override;
    void finish() override {}

  private:
    bool steps_;
    Output& output_;
};

// A JSON string literal, quotes included; UTF-8 passes through unchanged.
std::string jsonString(std::string_view text);

}  // namespace pelworth::sheet
