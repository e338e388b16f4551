#pragma once

// A PDF read back by poppler's tools, the one reader of their output in the tests: its text
// as pdftotext reads it, its words with their boxes, and its number of pages.

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "process.h"

namespace pelworth::testing {

// Which pages to read: all of them, or `first` to `last`.
struct PdfPages {
    int first = 0;
    int last = 0;
    static PdfPages only(int page) { return {page, page}; }
};

inline std::string pdftotext(const std::filesystem::path& pdf, const std::filesystem::path& scratch,
                             PdfPages pages, const std::string& options) {
    std::string command = "pdftotext " + options;
    if (pages.first > 0) {
        command += " -f " + std::to_string(pages.first) + " -l " + std::to_string(pages.last);
    }
    return run(command + " '" + pdf.string() + "' -", scratch).out;
}

// The text of the pages in reading order, as a reader copies it.
inline std::string pdfText(const std::filesystem::path& pdf, const std::filesystem::path& scratch,
                           PdfPages pages = {}) {
    return pdftotext(pdf, scratch, pages, "");
}

// The text of the pages in the order it is drawn (pdftotext -raw).
inline std::string pdfRawText(const std::filesystem::path& pdf,
                              const std::filesystem::path& scratch, PdfPages pages = {}) {
    return pdftotext(pdf, scratch, pages, "-raw");
}

// A word of the PDF as pdftotext -bbox places it, in points from its page's top-left corner.
struct PdfWord {
    std::string text;
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
    int page = 1;  // counted from 1 among the pages read
    double height() const { return yMax - yMin; }
    double middle() const { return (yMin + yMax) / 2; }
};

// The words of the pages, page by page, in pdftotext's own order within a page.
inline std::vector<PdfWord> pdfWords(const std::filesystem::path& pdf,
                                     const std::filesystem::path& scratch, PdfPages pages = {}) {
    const std::string bbox = pdftotext(pdf, scratch, pages, "-bbox");
    std::vector<PdfWord> words;
    const auto number = [&](std::size_t at, const char* name) {
        return std::stod(bbox.substr(bbox.find(name, at) + std::strlen(name) + 2));
    };
    int page = 0;
    std::size_t nextPage = bbox.find("<page ");
    for (auto at = bbox.find("<word "); at != std::string::npos; at = bbox.find("<word ", at + 1)) {
        while (nextPage < at) {
            ++page;
            nextPage = bbox.find("<page ", nextPage + 1);
        }
        const auto open = bbox.find('>', at) + 1;
        words.push_back({bbox.substr(open, bbox.find("</word>", open) - open), number(at, "xMin"),
                         number(at, "yMin"), number(at, "xMax"), number(at, "yMax"), page});
    }
    return words;
}

// The width of the PDF's first page in points, as pdftotext -bbox gives it.
inline double pdfPageWidth(const std::filesystem::path& pdf, const std::filesystem::path& scratch) {
    const std::string bbox = pdftotext(pdf, scratch, PdfPages::only(1), "-bbox");
    return std::stod(bbox.substr(bbox.find("<page width=\"") + 13));
}

// The number of pages, as pdfinfo counts them; 0 when it cannot read the file.
inline int pdfPageCount(const std::filesystem::path& pdf, const std::filesystem::path& scratch) {
    const std::string info = run("pdfinfo '" + pdf.string() + "'", scratch).out;
    const auto at = info.find("Pages:");
    return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

}  // namespace pelworth::testing
