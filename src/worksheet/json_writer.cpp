#include "json_writer.h"

#include "escaping.h"

namespace pelworth::worksheet {

using text::jsonString;

std::string toJson(const Problem& problem, std::string_view version,
                   const std::vector<Step>* steps) {
    std::string json = "{\"level\":" + std::to_string(problem.level);
    if (!version.empty()) json += ",\"version\":" + jsonString(version);
    json += ",\"lines\":[";
    for (std::size_t i = 0; i < problem.lines.size(); ++i) {
        if (i > 0) json += ",";
        json += jsonString(problem.lines[i]);
    }
    json += "],\"answer\":" + jsonString(problem.answer) + ",\"x\":" + std::to_string(problem.x);
    if (steps) {
        json += ",\"steps\":[";
        for (std::size_t i = 0; i < steps->size(); ++i) {
            if (i > 0) json += ",";
            json += "{\"do\":" + jsonString((*steps)[i].note) +
                    ",\"eq\":" + jsonString((*steps)[i].line) + "}";
        }
        json += "]";
    }
    return json + "}";
}

void JsonWriter::add(Problem problem) {
    if (!steps_) {
        sink_.write(toJson(problem, version_) + '\n');
        return;
    }
    const std::vector<Step> steps = workedSteps(problem.equation);
    sink_.write(toJson(problem, version_, &steps) + '\n');
}

}  // namespace pelworth::worksheet
