#include "editor/palette_screen.h"

#include "modules/help_texts.h"
#include "screen/cell_attributes.h"
#include "shared/screen_text.h"

namespace zun {

namespace {

constexpr uint8_t kColon = ':';
constexpr uint8_t kRed = 0x04;   // clocks, triggers, one-shots, tests and a few others
constexpr uint8_t kMidi = 0x07;  // the five MIDI output types
constexpr PaletteEntry kNone{0, 0};

// clang-format off
constexpr std::array<PaletteBox, kPaletteBoxes> kBoxes = {{
    // pswch pswcho xpseq - / wseq xseq yseq zseq / passt passq bitsp bitsq
    {"SWITCH", {{
        {{{0xC9, kColon}, {0xBB, kColon}, {0x76, kColon}, kNone}},
        {{{0x77, kColon}, {0x78, kColon}, {0x79, kColon}, {0x7A, kColon}}},
        {{{0xD6, kColon}, {0xB7, kColon}, {0xC2, kRed}, {0xD1, kRed}}}}}},
    // klock clock - / syclk muclk beta / mclk mclock secs
    {"CLOCK", {{
        {{{0x0D, kRed}, {0x0E, kRed}, kNone, kNone}},
        {{{0xE7, kRed}, {0xE6, kRed}, {0xE1, kRed}, kNone}},
        {{{0xB3, kRed}, {0xBA, kRed}, {0x92, kRed}, kNone}}}}},
    // icount jcount - / kcount lcount - / mcount ncount ocount
    {"INDEX", {{
        {{{0x49, kColon}, {0x4A, kColon}, kNone, kNone}},
        {{{0x4B, kColon}, {0x4C, kColon}, kNone, kNone}},
        {{{0x4D, kColon}, {0x4E, kColon}, {0x4F, kColon}, kNone}}}}},
    // andl mask orl / maskl maskr value / notl negate decin
    {"LOGIC", {{
        {{{0x26, kColon}, {0x91, kColon}, {0x7C, kColon}, kNone}},
        {{{0xA9, kColon}, {0xAA, kColon}, {0x23, kColon}, kNone}},
        {{{0xED, kColon}, {0xA5, kColon}, {0x01, kColon}, kNone}}}}},
    // plus plusm - / times scale modulo / lshift rshift twopwr
    {"MATH", {{
        {{{0x2B, kColon}, {0x2D, kColon}, kNone, kNone}},
        {{{0x2A, kColon}, {0x25, kColon}, {0x2F, kColon}, kNone}},
        {{{0xAE, kColon}, {0xAF, kColon}, {0x5E, kColon}, kNone}}}}},
    // psadde psaddf - / psaddg psaddh - / sumit mixit -
    {"MIX", {{
        {{{0x65, kColon}, {0x66, kColon}, kNone, kNone}},
        {{{0x67, kColon}, {0x68, kColon}, kNone, kNone}},
        {{{0xE4, kColon}, {0xEE, kColon}, kNone, kNone}}}}},
    // noteo noteo2 chanl chanz / patcho ctrlo sxput chans / progin ctrlin sxget sysxo
    {"MIDI", {{
        {{{0x99, kMidi}, {0x93, kMidi}, {0x9A, kMidi}, {0x75, kMidi}}},
        {{{0x9E, kColon}, {0x1B, kColon}, {0x11, kColon}, {0x55, kMidi}}},
        {{{0x98, kColon}, {0x1A, kColon}, {0x10, kColon}, {0x14, kColon}}}}}},
    // oseq pseq puseq - / rythm0 rythm1 rythm2 rythm3 / qseq rseq sseq tseq
    {"SEQUENCER", {{
        {{{0x6F, kColon}, {0x70, kColon}, {0x50, kColon}, kNone}},
        {{{0x51, kRed}, {0x52, kRed}, {0x53, kRed}, {0x54, kRed}}},
        {{{0x71, kColon}, {0x72, kColon}, {0x73, kColon}, {0x74, kColon}}}}}},
    // change - - / union fflop - / kclock iclock nrand
    {"TRIGGER", {{
        {{{0x0B, kRed}, kNone, kNone, kNone}},
        {{{0xEF, kRed}, {0xE9, kRed}, kNone, kNone}},
        {{{0x9B, kRed}, {0x03, kRed}, {0xC1, kRed}, kNone}}}}},
    // ltimel ctimer - / atimer stimer - / pushb pusha pushc
    {"ONESHOT", {{
        {{{0xD9, kRed}, {0xBE, kRed}, kNone, kNone}},
        {{{0xBC, kRed}, {0xBD, kRed}, kNone, kNone}},
        {{{0x09, kRed}, {0xE3, kRed}, {0x12, kRed}, kNone}}}}},
    // zerop equal nequal / great lessp rangep / truep minusp sort
    {"TEST", {{
        {{{0x07, kRed}, {0x3D, kRed}, {0xA7, kRed}, kNone}},
        {{{0x3E, kRed}, {0x3C, kRed}, {0xCA, kRed}, kNone}},
        {{{0x22, kRed}, {0xA4, kColon}, {0x1D, kColon}, kNone}}}}},
    // maxf minf limit / quant mul12 div12 / apprx mod12 fold
    {"BOUNDS", {{
        {{{0x18, kColon}, {0x19, kColon}, {0x17, kColon}, kNone}},
        {{{0xFC, kColon}, {0xF8, kColon}, {0xF6, kColon}, kNone}},
        {{{0xF7, kColon}, {0xA2, kColon}, {0xF4, kColon}, kNone}}}}},
    // euseq delay - / sampl sandh - / higher lower -
    {"SAMPLE", {{
        {{{0x90, kColon}, {0xD0, kColon}, kNone, kNone}},
        {{{0xBF, kColon}, {0xB8, kColon}, kNone, kNone}},
        {{{0x1E, kColon}, {0x1F, kColon}, kNone, kNone}}}}},
    // pcouta pcoutb pcoutc pcoutd / pcoute pcoutf pcoutg pcouth / pcoutw pcoutx pcouty pcoutz
    {"PROGRAM", {{
        {{{0x41, kColon}, {0x42, kColon}, {0x43, kColon}, {0x44, kColon}}},
        {{{0x45, kColon}, {0x46, kColon}, {0x47, kColon}, {0x48, kColon}}},
        {{{0x57, kColon}, {0x58, kColon}, {0x59, kColon}, {0x5A, kColon}}}}}},
    // rand rrand xran4 xran8 / randp ddithr dithzr dither / odds oddz ratiz randc
    {"RANDOM", {{
        {{{0x3F, kColon}, {0xA8, kColon}, {0x8C, kColon}, {0x8B, kColon}}},
        {{{0xAD, kRed}, {0x04, kRed}, {0x05, kColon}, {0x06, kColon}}},
        {{{0xAC, kColon}, {0x84, kColon}, {0x8E, kColon}, {0x86, kColon}}}}}},
    // variz variy slew / variv varix xslew / envm6D envm6E filter
    {"SLEW", {{
        {{{0x69, kColon}, {0x6A, kColon}, {0xE5, kColon}, kNone}},
        {{{0x6B, kColon}, {0x6C, kColon}, {0xEB, kColon}, kNone}},
        {{{0x6D, kRed}, {0x6E, kRed}, {0x9F, kColon}, kNone}}}}},
    // domute plusn - / lastv gout compar / delta deltat slope
    {"MISC", {{
        {{{0xE8, kColon}, {0xF1, kRed}, kNone, kNone}},
        {{{0x0C, kColon}, {0xFE, kColon}, {0xF0, kColon}, kNone}},
        {{{0x7F, kColon}, {0xA6, kRed}, {0x5C, kRed}, kNone}}}}},
    // emeter imeter gatel / decim noter ascis / stikya stikyb stikyc
    {"DISPLAY", {{
        {{{0x96, kColon}, {0x97, kColon}, {0x3B, kColon}, kNone}},
        {{{0x2E, kColon}, {0xD5, kColon}, {0x83, kColon}, kNone}},
        {{{0xB0, kRed}, {0xB1, kRed}, {0xB2, kRed}, kNone}}}}},
    // alpha stopo - / bopo tstmob - / xkbd mpuins mapo
    {"SYSTEM", {{
        {{{0xE0, kColon}, {0x9D, kRed}, kNone, kNone}},
        {{{0x0F, kColon}, {0xF9, kRed}, kNone, kNone}},
        {{{0xFB, kColon}, {0xAB, kRed}, {0x81, kColon}, kNone}}}}},
    // xcall rcall - / outpb inptb - / @@peek poke -
    {"SPECIAL", {{
        {{{0x8A, kColon}, {0x88, kColon}, kNone, kNone}},
        {{{0x95, kColon}, {0x8D, kColon}, kNone, kNone}},
        {{{0x7D, kColon}, {0x7B, kColon}, kNone, kNone}}}}},
    // cgen cmak cstor - / cplay cplai bassd - / rwalk trand ratio -
    {"PATTERN", {{
        {{{0x21, kColon}, {0x13, kColon}, {0x40, kColon}, kNone}},
        {{{0x80, kColon}, {0x87, kColon}, {0x3A, kColon}, kNone}},
        {{{0x15, kColon}, {0xEC, kColon}, {0x8F, kColon}, kNone}}}}},
}};
// clang-format on

constexpr int kBoxColumns[7] = {4, 17, 27, 37, 47, 57, 67};
constexpr int kBoxBorders[6] = {16, 26, 36, 46, 56, 66};
constexpr int kCommandBorders[7] = {8, 13, 18, 23, 28, 33, 43};

constexpr uint8_t kBlank = 0x20;

class ScreenBuilder {
public:
    void put(int row, int column, uint8_t ch, uint8_t attr) {
        const uint16_t at = cell_offset(row, column);
        image_[at] = ch;
        image_[at + 1u] = attr;
    }
    void frame(int row, int column, uint8_t ch) { put(row, column, ch, kPage0FrameAttr); }
    void text(int row, int column, std::string_view s, uint8_t attr) {
        for (size_t i = 0; i < s.size(); ++i) put(row, column + int(i), uint8_t(s[i]), attr);
    }
    void fill(int row, int first, int last, uint8_t ch, uint8_t attr) {
        for (int c = first; c <= last; ++c) put(row, c, ch, attr);
    }
    // A horizontal rule from column 3 to 79 with its two ends.
    void rule(int row, uint8_t left, uint8_t line, uint8_t right) {
        frame(row, 3, left);
        for (int c = 4; c <= 78; ++c) frame(row, c, line);
        frame(row, 79, right);
    }
    void sides(int row) {
        frame(row, 3, 0xBA);
        frame(row, 79, 0xBA);
    }
    const ScreenImage& image() const { return image_; }

private:
    ScreenImage image_{};
};

void build_palette(ScreenBuilder& b) {
    b.rule(0, 0xC9, 0xCD, 0xBB);
    for (int c : kBoxBorders) b.frame(0, c, 0xD1);
    for (int band = 0; band < 3; ++band) {
        const int title = palette_title_row(band);
        for (int row = title; row <= title + 3; ++row) {
            b.sides(row);
            for (int c : kBoxBorders) b.frame(row, c, 0xB3);
        }
        if (band < 2) {
            b.rule(title + 4, 0xC7, 0xC4, 0xB6);
            for (int c : kBoxBorders) b.frame(title + 4, c, 0xC5);
        }
        for (int k = 0; k < 7; ++k) {
            const PaletteBox& box = kBoxes[size_t(7 * band + k)];
            const int first = kBoxColumns[k];
            b.text(title, first, box.title, kPage0TitleAttr);
            for (int r = 0; r < kPaletteBoxRows; ++r)
                for (int j = 0; j < palette_box_entries(k); ++j) {
                    const PaletteEntry e = box.rows[size_t(r)][size_t(j)];
                    if (e.code == 0) continue;
                    b.put(title + 1 + r, first + 3 * j, e.frame, kAttrLabel);
                    b.put(title + 1 + r, first + 3 * j + 1, e.code, kAttrGlyph);
                    b.put(title + 1 + r, first + 3 * j + 2, box.title == "SYSTEM" ? '$' : '0', kAttrGlyph);
                }
        }
    }
}

void build_command_row(ScreenBuilder& b) {
    b.rule(15, 0xCC, 0xCD, 0xB9);
    for (int c : kCommandBorders) b.frame(15, c, 0xD1);
    for (int c : kBoxBorders) b.frame(15, c, 0xCF);
    b.sides(16);
    for (int c : kCommandBorders) b.frame(16, c, 0xB3);
    b.text(16, 4, "QUIT", 0x04);
    b.text(16, 9, "EXIT", 0x05);
    b.text(16, 14, "A->B", 0x06);
    b.text(16, 19, "HELP", 0x02);
    b.text(16, 24, "ZAP!", 0x04);
    b.text(16, 29, "SAVE", 0x01);
    b.put(16, 34, '>', 0x03);
    b.fill(16, 35, 42, kBlank, 0x07);  // work-space name
    b.fill(16, 44, 78, kBlank, 0x03);  // path
    b.rule(17, 0xCC, 0xCD, 0xB9);
    for (int c : kCommandBorders) b.frame(17, c, 0xCF);
}

void build_file_list_and_status(ScreenBuilder& b) {
    for (int row = 18; row <= 21; ++row) {
        b.sides(row);
        b.fill(row, 4, 78, kBlank, kPage0FileListAttr);
    }
    b.rule(22, 0xCC, 0xCD, 0xB9);
    b.frame(22, 73, 0xD1);
    b.sides(23);
    b.fill(23, 4, 72, kBlank, kPage0StatusAttr);
    b.text(23, 7, kProductLine, kPage0StatusAttr);
    b.frame(23, 73, 0xB3);
    b.text(23, 74, "00:00", 0x03);
    b.rule(24, 0xC8, 0xCD, 0xBC);
    b.frame(24, 73, 0xCF);
}

ScreenImage build_palette_screen() {
    ScreenBuilder b;
    build_palette(b);
    build_command_row(b);
    build_file_list_and_status(b);
    return b.image();
}

}  // namespace

std::span<const PaletteBox> palette_boxes() { return kBoxes; }
int palette_box_column(int box_column) { return kBoxColumns[box_column]; }
int palette_box_entries(int box_column) { return box_column == 0 || box_column == 6 ? 4 : 3; }

const ScreenImage& palette_screen() {
    static const ScreenImage image = build_palette_screen();
    return image;
}

}  // namespace zun
