/*
 * Edits an SVG's text so that its root element shows a chosen region, without parsing the document
 * beyond the root's start tag. FindRoot records where that tag and its attributes lie, ViewBoxOf
 * reads the picture's units from them, and SvgShowingRegion copies the text around the attributes
 * it replaces. The recorded names and values are views into the caller's text, which must outlive
 * them; the edited document is a string of its own.
 */
#include "platform/sdl/svg_region.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace eng::sdl {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

struct Attribute {
    // The value is the raw text between the quotes, with entities left undecoded.
    std::string_view name, value;
    size_t from = 0, to = 0;  // its text in the document, leading space included
};

// The root element's start tag: where "<svg" begins, where its attributes end (at ">" or
// "/>") and the attributes. False when the document does not begin with an svg element.
struct RootTag {
    size_t begin = 0, attributesEnd = 0;
    std::vector<Attribute> attributes;
};

bool FindRoot(std::string_view svg, RootTag& root) {
    size_t at = 0;
    for (;;) {
        // Whatever stands before the next "<", such as a byte order mark, is passed over
        // unchecked.
        at = svg.find('<', at);
        if (at == std::string_view::npos) return false;
        std::string_view rest = svg.substr(at);
        // Declarations, comments and processing instructions come before the root.
        auto skipPast = [&](std::string_view end) {
            size_t e = svg.find(end, at);
            if (e == std::string_view::npos) return false;
            at = e + end.size();
            return true;
        };
        // Tested before "<!", because a comment may hold a ">" that does not end it.
        if (rest.starts_with("<!--")) {
            if (!skipPast("-->")) return false;
        } else if (rest.starts_with("<?")) {
            if (!skipPast("?>")) return false;
        } else if (rest.starts_with("<!")) {
            // A DOCTYPE with declarations inside takes several rounds, each ending at the next
            // ">"; the closing "]>" has no "<" to stop at.
            if (!skipPast(">")) return false;
        } else {
            break;
        }
    }
    if (!svg.substr(at).starts_with("<svg") || at + 4 >= svg.size()) return false;
    char after = svg[at + 4];
    // Refuses longer names that merely start the same, such as "<svgfoo" or "<svg:svg".
    if (!IsSpace(after) && after != '>' && after != '/') return false;
    root.begin = at;
    size_t i = at + 4;
    for (;;) {
        size_t from = i;
        while (i < svg.size() && IsSpace(svg[i])) ++i;
        if (i >= svg.size()) return false;
        if (svg[i] == '>' || svg.substr(i).starts_with("/>")) {
            // Set before any trailing space, so new attributes can follow the last one directly.
            root.attributesEnd = from;
            return true;
        }
        if (i == from) return false;  // attributes are separated by space
        size_t nameAt = i;
        while (i < svg.size() && svg[i] != '=' && !IsSpace(svg[i]) && svg[i] != '>') ++i;
        std::string_view name = svg.substr(nameAt, i - nameAt);
        while (i < svg.size() && IsSpace(svg[i])) ++i;
        if (name.empty() || i >= svg.size() || svg[i] != '=') return false;
        ++i;
        while (i < svg.size() && IsSpace(svg[i])) ++i;
        if (i >= svg.size() || (svg[i] != '"' && svg[i] != '\'')) return false;
        // Looks for the same quote that opened the value, so the other kind may appear inside it.
        size_t close = svg.find(svg[i], i + 1);
        if (close == std::string_view::npos) return false;
        // For <svg width="5"> at offset 0, the value is 5, from is 4 and to is 14, just past the
        // closing quote.
        root.attributes.push_back({name, svg.substr(i + 1, close - i - 1), from, close + 1});
        i = close + 1;
    }
}

std::optional<std::string_view> Value(const RootTag& root, std::string_view name) {
    for (const Attribute& a : root.attributes)
        if (a.name == name) return a.value;
    return std::nullopt;
}

// Numbers separated by space or commas, with nothing else; the C locale's decimal point.
std::vector<double> Numbers(std::string_view text, std::string_view allowedUnit = {}) {
    // strtod needs a terminated string, which a view does not promise.
    std::string s(text);
    std::vector<double> out;
    const char* p = s.c_str();
    for (;;) {
        while (IsSpace(*p) || *p == ',') ++p;
        if (!*p) return out;
        char* end = nullptr;
        double v = std::strtod(p, &end);
        // One bad item empties the whole list, so callers' count checks refuse it: with "px"
        // allowed, "10px" gives 10 but "100%" gives nothing.
        if (end == p) return {};
        p = end;
        if (!allowedUnit.empty() && std::string_view(p).starts_with(allowedUnit))
            p += allowedUnit.size();
        out.push_back(v);
    }
}

std::string Fixed(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", v);
    return buf;
}

std::optional<SvgBox> ViewBoxOf(const RootTag& root) {
    if (auto box = Value(root, "viewBox")) {
        std::vector<double> v = Numbers(*box);
        if (v.size() == 4 && v[2] > 0 && v[3] > 0) return SvgBox{v[0], v[1], v[2], v[3]};
        // A malformed viewBox is not replaced by width and height.
        return std::nullopt;
    }
    auto width = Value(root, "width"), height = Value(root, "height");
    if (!width || !height) return std::nullopt;
    std::vector<double> w = Numbers(*width, "px"), h = Numbers(*height, "px");
    // Written as !(x > 0) so that NaN, which strtod can read, fails too.
    if (w.size() != 1 || h.size() != 1 || !(w[0] > 0) || !(h[0] > 0)) return std::nullopt;
    return SvgBox{0, 0, w[0], h[0]};
}

}  // namespace

std::optional<SvgBox> SvgViewBox(std::string_view svg) {
    RootTag root;
    if (!FindRoot(svg, root)) return std::nullopt;
    return ViewBoxOf(root);
}

std::optional<std::string> SvgShowingRegion(std::string_view svg, const SvgBox& region, int width,
                                            int height) {
    RootTag root;
    // The units are not used here; checking them refuses the same documents as SvgViewBox.
    // FindRoot has to come first, as it fills ROOT.
    if (width <= 0 || height <= 0 || !(region.w > 0) || !(region.h > 0) || !FindRoot(svg, root) ||
        !ViewBoxOf(root))
        return std::nullopt;
    std::string out(svg.substr(0, root.begin + 4));
    size_t copied = root.begin + 4;
    // The old sizing attributes are left out with their leading space, since repeating an
    // attribute is not well-formed XML. COPIED marks how far the text has been dealt with.
    for (const Attribute& a : root.attributes) {
        if (a.name == "width" || a.name == "height" || a.name == "viewBox" ||
            a.name == "preserveAspectRatio") {
            out.append(svg.substr(copied, a.from - copied));
            copied = a.to;
        }
    }
    out.append(svg.substr(copied, root.attributesEnd - copied));
    // <svg width="5" id="a"/> for 10 x 20 pixels becomes <svg id="a" width="10" height="20" and so
    // on, still closed by "/>". Without "none" the loader would keep the region's proportions and
    // not fill both directions.
    out += " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\" viewBox=\"" + Fixed(region.x) + " " + Fixed(region.y) + " " + Fixed(region.w) + " " +
           Fixed(region.h) + "\" preserveAspectRatio=\"none\"";
    out.append(svg.substr(root.attributesEnd));
    return out;
}

}  // namespace eng::sdl
