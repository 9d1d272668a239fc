// The drawings of the box through the design layer: the section and each sheet as its
// drawing model, written by the design layer's SVG writer, labels measured with the
// writer's generous sans-serif estimate. Also the names of the sheet drawings and the
// removal of those an earlier run left beyond the sheets of this one.

#include "design/dxf.h"
#include "design/section.h"
#include "design/svg.h"
#include "tools/cut/cut.h"

#include <sys/stat.h>
#include <unistd.h>

namespace torvanel::cut {
namespace {

bool namesFolder(std::string_view prefix) {
    return prefix.ends_with('/') || prefix == "." || prefix == ".." || prefix.ends_with("/.") ||
           prefix.ends_with("/..");
}

} // namespace

std::string sheetPath(std::string_view prefix, int n, std::string_view extension) {
    std::string path(prefix);
    if (namesFolder(prefix)) {
        if (!path.ends_with('/')) path += '/';
        path += "sheet";
    }
    return path + "-" + std::to_string(n) + std::string(extension);
}

std::string sectionSvg(const Result& r) {
    const design::EstimatedSansMeasure measure;
    return design::sectionSvg(design::sectionDrawing(r.box, measure, r.drivers ? &*r.drivers : nullptr),
                              r.cutList);
}

std::string sheetSvg(const Result& r, const design::SheetLayout& s, int sheet) {
    return design::sheetSvg(s.drawings.at(static_cast<std::size_t>(sheet)), r.cutList);
}

std::string sheetDxf(const Result& r, const design::SheetLayout& s, int sheet) {
    return design::sheetDxf(s.drawings.at(static_cast<std::size_t>(sheet)), r.cutList);
}

std::string sheetsDxf(const Result& r, const design::SheetLayout& s) {
    return design::sheetsDxf(s.drawings, r.cutList);
}

std::vector<std::string> removeStaleSheets(std::string_view prefix, int from, std::string_view extension) {
    std::vector<std::string> removed;
    for (int n = from;; ++n) {
        const std::string name = sheetPath(prefix, n, extension);
        struct stat st {};
        if (::lstat(name.c_str(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) break;
        if (::unlink(name.c_str()) != 0) break;
        removed.push_back(name);
    }
    return removed;
}

} // namespace torvanel::cut
