#include "app/BalanceChart.h"

#include <plplot.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/WholeFile.h"

namespace game {

namespace {

// The colour map entries this chart sets (0 is the background).
enum Colour : PLINT { BACKGROUND = 0, INK = 1, WIN = 2, TRIES = 3, TRIES_P90 = 4, GRID = 5 };

// The first of the PNG devices this PLplot has, or "" when it has none.
std::string PngDevice() {
    const char* menuArray[128];
    const char* nameArray[128];
    const char** menus = menuArray;
    const char** names = nameArray;
    int count = 128;
    plgDevs(&menus, &names, &count);
    for (const char* wanted : {"pngcairo", "png"}) {
        for (int i = 0; i < count; ++i) {
            if (std::strcmp(names[i], wanted) == 0) return wanted;
        }
    }
    return "";
}

// Draws one measure as a line through the levels where it is known, with a marker at each.
void Series(const std::vector<PLFLT>& x, const std::vector<PLFLT>& y, Colour colour, PLINT style,
            const char* symbol) {
    plcol0(colour);
    pllsty(style);
    plwidth(2.5);
    std::vector<PLFLT> sx, sy;
    auto flush = [&] {
        if (sx.size() > 1) plline(static_cast<PLINT>(sx.size()), sx.data(), sy.data());
        sx.clear();
        sy.clear();
    };
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (std::isnan(y[i])) {
            flush();
            continue;
        }
        sx.push_back(x[i]);
        sy.push_back(y[i]);
        plstring(1, &x[i], &y[i], symbol);
    }
    flush();
    pllsty(1);
}

std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A PNG ends with its IEND chunk: a file cut short by a full disk does not.
bool EndsLikeAPng(const std::string& bytes) {
    static constexpr char kEnd[] = "IEND\xAE\x42\x60\x82";
    constexpr std::size_t kEndSize = sizeof(kEnd) - 1;
    return bytes.size() > kEndSize + 8 && bytes.rfind("\x89PNG", 0) == 0 &&
           bytes.compare(bytes.size() - kEndSize, kEndSize, kEnd, kEndSize) == 0;
}

}  // namespace

bool BalanceChart::Write(const std::filesystem::path& path, const std::vector<LevelSummary>& levels,
                         std::string& error) {
    if (levels.empty()) {
        error = "no battle to draw";
        return false;
    }
    const std::string device = PngDevice();
    if (device.empty()) {
        error = "PLplot has no PNG device (install plplot-driver-cairo)";
        return false;
    }
    std::vector<PLFLT> x, win, low, high, tries, triesP90;
    double mostTries = 1;
    for (const LevelSummary& s : levels) {
        x.push_back(s.level);
        win.push_back(s.winRate * 100);
        low.push_back(s.winLow * 100);
        high.push_back(s.winHigh * 100);
        tries.push_back(s.triesMedian);
        triesP90.push_back(s.triesP90);
        if (!std::isnan(s.triesP90)) mostTries = std::max(mostTries, s.triesP90);
    }
    const double xMin = x.front() - 0.5, xMax = x.back() + 0.5;
    // PLplot writes the file itself and says nothing of a write that fails, so it draws into a
    // temporary that is checked whole before it replaces an earlier chart.
    std::filesystem::path drawn = path;
    drawn += ".drawing";
    std::error_code ec;
    std::filesystem::remove(drawn, ec);
    const double triesTop = std::ceil(mostTries * 1.15 + 0.5);

    plsdev(device.c_str());
    plsfnam(drawn.string().c_str());
    plsetopt("geometry", "1400x800");
    plscolbg(255, 255, 255);
    plscol0(INK, 20, 20, 20);
    plscol0(WIN, 31, 119, 180);
    plscol0(TRIES, 230, 120, 20);
    plscol0(TRIES_P90, 190, 30, 30);
    plscol0(GRID, 210, 210, 210);
    plinit();
    pladv(0);
    plvpor(0.08, 0.92, 0.22, 0.88);
    const char* kWinMark = "●";
    const char* kTriesMark = "■";
    const char* kTriesP90Mark = "▲";

    // Win rate against the left axis, with its interval as error bars.
    plschr(0, 0.75);
    plwind(xMin, xMax, 0, 105);
    plcol0(GRID);
    plwidth(1);
    plbox("g", 1, 0, "g", 20, 0);
    plcol0(INK);
    plbox("bcnst", 1, 0, "bnstv", 20, 4);
    plcol0(WIN);
    plwidth(1.5);
    plerry(static_cast<PLINT>(x.size()), x.data(), low.data(), high.data());
    Series(x, win, WIN, 1, kWinMark);
    plcol0(INK);
    plmtex("l", 4.0, 0.5, 0.5, "won (% of battles), 95 % interval");

    // Tries to clear against the right axis, in whole tries while they are few.
    plwind(xMin, xMax, 0, triesTop);
    plcol0(INK);
    plbox("", 0, 0, "cmstv", triesTop <= 12 ? 1 : 0, 0);
    Series(x, tries, TRIES, 1, kTriesMark);
    Series(x, triesP90, TRIES_P90, 2, kTriesP90Mark);
    plcol0(INK);
    plmtex("r", 4.0, 0.5, 0.5, "tries to clear (over the campaigns that cleared it)");
    plmtex("b", 5.0, 0.5, 0.5, "level index and name");
    // The level's name under its index; an index of the random catalogue has several.
    plschr(0, 0.55);
    for (const LevelSummary& s : levels) {
        const std::string name = s.names.find(" / ") == std::string::npos ? s.names : "(random)";
        plmtex("b", 4.2, (s.level - xMin) / (xMax - xMin), 0.5, name.c_str());
    }
    plschr(0, 1.0);
    plmtex("t", 2.2, 0.5, 0.5, "Lanekeep balance: how hard is each level");

    // The legend, in one row under the axis.
    const PLINT count = 3;
    PLINT opts[count] = {PL_LEGEND_LINE | PL_LEGEND_SYMBOL, PL_LEGEND_LINE | PL_LEGEND_SYMBOL,
                         PL_LEGEND_LINE | PL_LEGEND_SYMBOL};
    const char* texts[count] = {"won, % (left axis)", "tries to clear: median (right axis)",
                                "tries to clear: 90th percentile (right axis)"};
    PLINT textColours[count] = {INK, INK, INK};
    PLINT lineColours[count] = {WIN, TRIES, TRIES_P90};
    PLINT lineStyles[count] = {1, 1, 2};
    PLFLT lineWidths[count] = {2.5, 2.5, 2.5};
    PLINT symbolColours[count] = {WIN, TRIES, TRIES_P90};
    PLFLT symbolScales[count] = {0.7, 0.7, 0.7};
    PLINT symbolNumbers[count] = {1, 1, 1};
    const char* symbols[count] = {kWinMark, kTriesMark, kTriesP90Mark};
    PLFLT width = 0, height = 0;
    plschr(0, 0.7);
    pllegend(&width, &height, PL_LEGEND_BACKGROUND | PL_LEGEND_BOUNDING_BOX | PL_LEGEND_ROW_MAJOR,
             PL_POSITION_BOTTOM | PL_POSITION_OUTSIDE | PL_POSITION_VIEWPORT, 0, 0.21, 0.05,
             BACKGROUND, INK, 1, 1, count, count, opts, 1.0, 0.55, 2.0, 0.0, textColours, texts,
             nullptr, nullptr, nullptr, nullptr, lineColours, lineStyles, lineWidths, symbolColours,
             symbolScales, symbolNumbers, symbols);
    plend();
    const std::string bytes = ReadWhole(drawn);
    std::filesystem::remove(drawn, ec);
    if (!EndsLikeAPng(bytes)) {
        error = "PLplot wrote no whole " + path.string() + " (" +
                (bytes.empty() ? "nothing" : std::to_string(bytes.size()) + " bytes, cut short") +
                "; is the disk full?)";
        return false;
    }
    return platform::WholeFile::Write(path, bytes, error);
}

}  // namespace game
