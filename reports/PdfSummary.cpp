/*
 * Draws the design summary on one page, saves it as a PDF file and opens it for the user.
 * CreatePdfDesignSummary asks for a path and reads the clock, WritePdfDesignSummary builds the
 * document in memory and puts it on disk, and PdfSummaryPage does the drawing through IPdfPage.
 * The drawing methods share one cursor, y_, which LifeEstimate sets from the page height and the
 * later sections lower by fixed steps, so they must run in the order Draw calls them. The
 * disclaimer and the time line stand at fixed heights instead.
 */
#include "reports/PdfSummary.h"

#include <algorithm>
#include <array>
#include <vector>

#include "app/ExportFileDialog.h"
#include "app/MaterialFormulas.h"
#include "app/NameTables.h"
#include "app/Sieves.h"
#include "base/Numbers.h"
#include "base/TextEncoding.h"
#include "base/Units.h"
#include "base/WriteAside.h"
#include "reports/HaruPdf.h"
#include "reports/LifeText.h"
#include "results/OutputTexts.h"
#include "platform/FormatTime.h"
#include "platform/MessageBox.h"
#include "platform/Services.h"
#include "platform/Shell.h"

namespace {

// In points, so one inch. It is the left and right margin, the space above the title and also the
// baseline of the time line at the foot.
constexpr double kMargin = 72;

// The text without line ends: what a line of the page may draw.
std::string OneLine(std::string_view text) {
  std::string line;
  for (char c : text)
    if (c != '\r' && c != '\n') line += c;
  return line;
}

// The mix text of an HMA record: the user's mix name for size code 5, else
// the mix designation (2350, 2360C, 2360F) and the nominal maximum sieve
// ("mm" appended in SI).
std::string MixText(const SummaryMix& mix, bool si) {
  // Must come before the table lookup: code 5 has no entry in sieves, whose indexes end at 4.
  if (mix.nomMaxSize == 5) return mix.userMix;
  static constexpr const char* specs[] = {"2350", "2360C", "2360F", ""};
  static constexpr int sieves[] = {2, 4, 5, 7, 8};
  // Code 3 and codes outside the table both give an empty designation, so the text then begins
  // with the blank that is added before the sieve.
  const std::string spec = mix.binderSpec >= 0 && mix.binderSpec < 4 ? specs[mix.binderSpec] : "";
  // Sizes outside the table are passed on to SieveName as -1 instead of indexing past the array.
  const int sieve = mix.nomMaxSize >= 0 && mix.nomMaxSize < 5 ? sieves[mix.nomMaxSize] : -1;
  return spec + " " + SieveName(si, sieve) + (si ? "mm" : "");
}

// Starts with a blank because WholeLayerRow and SubLayerRow append it straight to the layer type
// name.
std::string PbText(const SummaryMix& mix) { return " (Pb = " + DoubleToText(false, mix.pb, 1, false, false) + "%)"; }

// One table cell. left and right are absolute x positions on the page, not an offset and a width.
struct Cell {
  double left, right;
  std::string text;
};

// Draws one summary on one page. Between calls y_ is the baseline of the last line or the top of
// the last row drawn; Line and Row leave it alone, so callers lower it themselves.
class PdfSummaryPage {
 public:
  PdfSummaryPage(IPdfPage& page, const DesignSummaryData& data) : page_(page), d_(data) {
    // The page's real width replaces the default of 612 before the stops are worked out.
    width_ = page.Width();
    const float left = static_cast<float>(kMargin), right = static_cast<float>(width_ - kMargin);
    // A table of n columns needs n + 1 stops, so the loops include the end value: cell i runs from
    // stop i to stop i + 1.
    for (int i = 0; i <= 2; ++i) halves_[i] = InterpolateStep(left, right, 2, i);
    for (int i = 0; i <= 3; ++i) thirds_[i] = InterpolateStep(left, right, 3, i);
    for (int i = 0; i <= 4; ++i) quarters_[i] = InterpolateStep(left, right, 4, i);
    for (int i = 0; i <= 6; ++i) sixths_[i] = InterpolateStep(left, right, 6, i);
  }

  void Draw(const platform::LocalTime& created) {
    // Set once, ahead of the first row, for all boxes of the page. In PDF a width of 0 means the
    // thinnest line the device can draw.
    page_.SetLineWidth(0);
    LifeEstimate();
    ProjectInformation();
    ClimateInformation();
    StructuralInformation();
    TrafficInformation();
    NotesAndDisclaimer();
    // Placed at the margin, not at y_, so the length of the notes and the disclaimer does not move
    // it.
    Line(PdfFont::Regular, 10, kMargin, kMargin,
         "Printed " + platform::FormatTime(created, "%A, %B %d, %Y at %H:%M:%S"));
  }

 private:
  void Line(PdfFont font, double size, double x, double y, std::string_view text) {
    // The font is set on each call because the page keeps whatever font the last caller chose.
    page_.SetFont(font, size);
    page_.BeginText();
    page_.TextOut(x, y, OneLine(text));
    page_.EndText();
  }

  // A row of cells at y: each text centred between its stops in a rectangle
  // one font size high, then a box of the row's height around each cell.
  void Row(PdfFont font, double size, double height, const std::vector<Cell>& cells) {
    page_.SetFont(font, size);
    page_.BeginText();
    // y_ is the top of the row here, whereas Line takes a baseline. At y_ = 400 with size 10 and
    // height 13 the text lies between 400 and 390 and the box reaches down to 387.
    for (const Cell& c : cells) page_.TextRectCentred(c.left, y_, c.right, y_ - size, OneLine(c.text));
    page_.EndText();
    // The boxes wait until EndText because shapes may not be drawn inside a text object. y grows
    // upward, so the rectangle starts at its lower edge, y_ - height.
    for (const Cell& c : cells) page_.Rectangle(c.left, y_ - height, c.right - c.left, height);
    page_.Stroke();
  }

  std::vector<Cell> Quarters(std::array<std::string, 4> texts) const {
    std::vector<Cell> cells;
    for (int i = 0; i < 4; ++i) cells.push_back({quarters_[i], quarters_[i + 1], std::move(texts[i])});
    return cells;
  }

  // Text wrapped at the text width from y down, a line every `step` points.
  void Wrapped(std::string_view text, PdfFont font, double size, double step) {
    // On a 612-point page this is 612 - 144 = 468.
    const double lineWidth = width_ - 2 * kMargin;
    page_.SetFont(font, size);
    page_.BeginText();
    while (true) {
      // First try a break after a blank; 0 means that the first word alone is wider than the line.
      std::size_t fits = page_.MeasureText(text, lineWidth, true);
      // A word wider than the line is broken between characters; at least one
      // character goes on every line, so the text always comes to an end.
      if (fits == 0) fits = page_.MeasureText(text, lineWidth, false);
      // Last resort when not even one character fits: take one whole character anyway. For an
      // empty text the result stays 0, and the next test, 0 >= 0, leaves the loop.
      if (fits == 0) fits = std::min(text.size(), Utf8PrefixBytes(text, 1));
      // The last piece is drawn after the loop without lowering y_, so y_ ends on the baseline of
      // the last line, not below it.
      if (fits >= text.size()) break;
      DrawWrappedLine(text.substr(0, fits));
      text.remove_prefix(fits);
      y_ -= step;
    }
    DrawWrappedLine(text);
    page_.EndText();
  }

  void DrawWrappedLine(std::string_view text) {
    const std::string line = OneLine(text);
    // An empty line of the notes draws nothing, but the caller still lowers y_ for it, so the gap
    // between paragraphs is kept.
    if (!line.empty()) page_.TextOut(kMargin, y_, line);
  }

  void LifeEstimate() {
    // Must be set before TextWidth below, which measures in the current font.
    page_.SetFont(PdfFont::Bold, 16);
    const std::string title = "Layrix Design Summary";
    // The starting point of the whole layout: on a page 792 points high, 792 - 72 - 16 = 704.
    y_ = page_.Height() - kMargin - 16;
    Line(PdfFont::Bold, 16, (width_ - page_.TextWidth(title)) / 2, y_, title);
    y_ -= 16;
    Line(PdfFont::Regular, 12, kMargin, y_,
         "Layrix " + OutputVersionText() + " Simulation   Input File: " + d_.title);
    y_ -= 12;
    const std::string caption = d_.modeCaption.empty() ? "" : d_.modeCaption + ". ";
    // A run on mean values is printed with 50 percent, whatever confidence the data holds.
    const double confidence = d_.meanValues ? 50.0 : d_.confidence;
    Line(PdfFont::Regular, 10, kMargin, y_,
         caption + std::string(kConfidenceLine) + DoubleToText(false, confidence, 0, false, false) + "%");
    y_ -= 10;
    Line(PdfFont::Regular, 10, kMargin, y_, kConfidenceWarning);
    y_ -= 10;
    Line(PdfFont::Regular, 10, kMargin, y_,
         std::string(kMonteCarloNote) + (d_.researchMode ? "" : "  Use Reliability for final design."));
    y_ -= 10;
    Row(PdfFont::Bold, 14, 20,
        {{halves_[0], halves_[1], "Preliminary Life Estimate"},
         {halves_[1], halves_[2],
          IntToText(false, d_.designLife, 1) + "-Year Reliability (" + IntToText(true, d_.mcCycles, 1) +
              " cycles)"}});
    // Steps over the title row, which is 20 high. ModelRow then lowers y_ by its own height, since
    // that depends on the number of lines.
    y_ -= 20;
    ModelRow();
    Row(PdfFont::Bold, 12, 16, Quarters({"Fatigue", "Rutting", "Fatigue", "Rutting"}));
    y_ -= 16;
    // y_ stays at the top of this 16-point row; the next section's first step has to clear the row
    // as well as the gap.
    Row(PdfFont::Bold, 12, 16,
        Quarters({SummaryLifeText(d_, d_.fatigueLife, ""), SummaryLifeText(d_, d_.rutLife, ""),
                  ReliabilityText(d_.fatigueReliability), ReliabilityText(d_.rutReliability)}));
  }

  // The models of the lives and reliabilities, across the table under its
  // title in one box: regular 10, a line every 13 points (a 10-point row's
  // height), each centred. The text wraps and is never cut; a line is kept
  // 4 points narrower than the box, so the library's own measure in the
  // centred text never finds it too wide by a rounding.
  void ModelRow() {
    const double left = halves_[0], right = halves_[2];
    // Set before ModelLines runs, because its test measures each candidate line in the current
    // font.
    page_.SetFont(PdfFont::Regular, 10);
    const std::vector<std::string> lines =
        ModelLines(d_, [&](std::string_view line) { return page_.TextWidth(OneLine(line)) <= right - left - 4; });
    page_.BeginText();
    // A separate cursor for the lines: y_ must remain at the top of the table until the box around
    // them has been drawn.
    double top = y_;
    for (const std::string& line : lines) {
      page_.TextRectCentred(left, top, right, top - 10, OneLine(line));
      top -= 13;
    }
    page_.EndText();
    // Two lines give a box of 26 points. With no lines the box still has the height of one, so the
    // table keeps its shape.
    const double height = 13.0 * static_cast<double>(std::max<std::size_t>(lines.size(), 1));
    page_.Rectangle(left, y_ - height, right - left, height);
    page_.Stroke();
    y_ -= height;
  }

  void ProjectInformation() {
    // Clears the 16-point row of reliabilities and leaves 20 points down to the heading's
    // baseline.
    y_ -= 36;
    Line(PdfFont::Bold, 12, kMargin, y_, "Project Information");
    y_ -= 5;
    // A row of labels over a row of values. Both must use the same stops for their boxes to line
    // up.
    struct Block {
      std::vector<Cell> labels, values;
    };
    auto thirds = [&](std::array<std::string, 3> texts) {
      std::vector<Cell> cells;
      for (int i = 0; i < 3; ++i) cells.push_back({thirds_[i], thirds_[i + 1], std::move(texts[i])});
      return cells;
    };
    // Two cells across the text width, divided at the given stop.
    auto split = [&](double stop, std::string a, std::string b) {
      return std::vector<Cell>{{kMargin, stop, std::move(a)}, {stop, width_ - kMargin, std::move(b)}};
    };
    const Block blocks[] = {
        {thirds({"District", "County", "City"}), thirds({d_.district, d_.county, d_.city})},
        {thirds({"Project Number", "Route", "Reference Post"}),
         thirds({d_.sp, d_.hwy, "from " + d_.rp1 + " to " + d_.rp2})},
        {split(thirds_[1], "Letting Date", "Construction Type"), split(thirds_[1], d_.lettingDate, d_.constType)},
        {split(halves_[1], "Designer", "Soils Engineer"), split(halves_[1], d_.designer, d_.soilsEngineer)},
    };
    for (std::size_t b = 0; b < std::size(blocks); ++b) {
      // From the top of the values row: 13 points for the row itself and 6.5 of space before the
      // next block.
      if (b > 0) y_ -= 19.5;
      Row(PdfFont::Bold, 10, 13, blocks[b].labels);
      y_ -= 13;
      Row(PdfFont::Regular, 10, 13, blocks[b].values);
    }
  }

  std::string Location() const {
    // Counties from code 87 up have no printed position, so latLon is not read for them.
    if (d_.locationCounty >= 87) return "User Defined";
    auto degMin = [](int degrees, int minutes) {
      return IntToText(false, degrees, 1) + "\u00B0 " + IntToText(false, minutes, 1) + "'";
    };
    // latLon holds degrees and minutes of the latitude, then of the longitude: 45, 30, 93, 15
    // reads as 45° 30' Latitude, 93° 15' Longitude.
    return degMin(d_.latLon[0], d_.latLon[1]) + " Latitude, " + degMin(d_.latLon[2], d_.latLon[3]) + " Longitude";
  }

  void ClimateInformation() {
    y_ -= 30;
    Line(PdfFont::Bold, 12, kMargin, y_, "Climate Information");
    y_ -= 5;
    const double stop = thirds_[1], right = width_ - kMargin;
    Row(PdfFont::Bold, 10, 13, {{kMargin, stop, "Seasons"}, {stop, right, "Location"}});
    y_ -= 13;
    Row(PdfFont::Regular, 10, 13, {{kMargin, stop, IntToText(false, d_.seasonsInUse, 1)}, {stop, right, Location()}});
  }

  void LayerRow(const std::string& layer, const std::string& type, const std::string& subtype,
                const std::string& height) {
    // The step comes before the drawing because y_ still stands at the top of the row above. After
    // the last layer it is at the top of that layer's row, as the next section expects.
    y_ -= 13;
    Row(PdfFont::Regular, 10, 13,
        {{sixths_[0], sixths_[1], layer}, {sixths_[1], sixths_[3], type}, {sixths_[3], sixths_[5], subtype},
         {sixths_[5], sixths_[6], height}});
  }

  void StructuralInformation() {
    y_ -= 30;
    Line(PdfFont::Bold, 12, kMargin, y_, "Structural Information (Design Level:  " + DesignLevelName(d_.strucLevel) + ")");
    y_ -= 5;
    Row(PdfFont::Bold, 10, 13,
        {{sixths_[0], sixths_[1], "Layer"}, {sixths_[1], sixths_[3], "Type"}, {sixths_[3], sixths_[5], "Subtype"},
         {sixths_[5], sixths_[6], "Height (" + LengthUnitLabel(d_.si) + ")"}});
    // At most five layers are listed, with indexes 0 to 4.
    const int last = std::min(d_.lastLayer, 4);
    for (int i = 0; i <= last; ++i) {
      // Sub-layers are looked up for the first three layers only, and the count is held to 3 so
      // that k stays within 0 to 3.
      const int subLayers = i <= 2 ? std::clamp(d_.lifts[i], 0, 3) : 0;
      if (subLayers > 0) {
        // The end is included: a count of 2 gives three rows, for layer 1 labelled 1a, 1b and 1c.
        for (int k = 0; k <= subLayers; ++k) SubLayerRow(i, k);
      } else {
        WholeLayerRow(i, last);
      }
    }
  }

  // Sub-layer k of layer i: an HMA lift of layer 1, or an aggregate sub-layer of layers 2 and 3.
  void SubLayerRow(int i, int k) {
    const std::string label = IntToText(false, i + 1, 1) + static_cast<char>('a' + k);
    // Lifts of the top layer take their mix and thickness from arrays of their own and are shown
    // as type 0, whatever layerType says.
    if (i == 0) {
      const SummaryMix& mix = d_.mix[k];
      LayerRow(label, LayerTypeName(false, 0) + PbText(mix),
               WithoutBlanks(mix.designation) + " (" + MixText(mix, d_.si) + ")", ThicknessText(d_.si, d_.liftH[k]));
      return;
    }
    // The sub-layer arrays start at layer 2, hence i - 1.
    const int code = d_.subLayerClass[i - 1][k];
    // A negative code takes the type and name of the whole layer. Codes 0 to 2 are materials of
    // type 2, and codes from 3 up are materials of type 3 counted from 3, so code 4 is material 1
    // of type 3.
    const int type = code < 0 ? d_.layerType[i] : code < 3 ? 2 : 3;
    const std::string material = code < 0 ? d_.materialLongName[i] : MaterialName(false, type, code < 3 ? code : code - 3);
    LayerRow(label, LayerTypeName(false, type), material, ThicknessText(d_.si, d_.subLayerH[i - 1][k]));
  }

  void WholeLayerRow(int i, int last) {
    const int type = d_.layerType[i];
    std::string typeText = LayerTypeName(false, type);
    std::string subtype = d_.materialLongName[i];
    const bool asphalt = (type == 0 || type == 1) && i < 4;  // HMA records exist for layers 1 to 4
    if (asphalt) {
      typeText += PbText(d_.mix[i]);
      subtype += " (" + MixText(d_.mix[i], d_.si) + ")";
    }
    // The last layer listed gets an empty height cell, as nothing below it bounds it.
    LayerRow(IntToText(false, i + 1, 1), typeText, subtype, i < last ? ThicknessText(d_.si, d_.h[i]) : "");
  }

  void TrafficInformation() {
    y_ -= 30;
    Line(PdfFont::Bold, 12, kMargin, y_,
         "Traffic Information (Speed = " + DoubleToText(false, MileToKm(d_.si, d_.speedMph), 0, false, false) + " " +
             SpeedUnitLabel(d_.si) + ")");
    y_ -= 5;
    // The same flag picks headings and values in the two rows below, so a change to one row must
    // be matched in the other.
    const bool spectrum = d_.loadSpectrum;
    Row(PdfFont::Bold, 10, 13,
        Quarters({spectrum ? "Load Spectrum" : "Load Type",
                  spectrum ? (d_.trtable ? "Design Lane HCADT" : "Design Lane AADT") : "First Year ESAL",
                  "Growth Rate", "Axle Repetitions"}));
    y_ -= 13;
    Row(PdfFont::Regular, 10, 13,
        Quarters({spectrum ? SpectrumName(d_.trafficType) : d_.loadType,
                  spectrum ? DoubleToText(false, d_.aadt, 0, true, true) : IntToText(true, d_.firstYearEsals, 1),
                  DoubleToText(false, d_.growthRate, 1, false, false) +
                      (d_.compoundGrowth ? "% (compound)" : "% (simple)"),
                  d_.axleRepetitions}));
  }

  void NotesAndDisclaimer() {
    y_ -= 26;
    Line(PdfFont::Bold, 10, kMargin, y_, "Notes");
    y_ -= 10;
    Wrapped(d_.notes, PdfFont::Regular, 10, 10);
    // A fixed start, so the disclaimer does not depend on how long the notes are. In steps of 7,
    // six lines (112 down to 77) stand above the time line at 72.
    y_ = 112;
    Wrapped(OutputDisclaimerText(), PdfFont::Oblique, 7, 7);
  }

  IPdfPage& page_;
  // Held by reference: the data must outlive this object, which DrawPdfDesignSummary creates for a
  // single Draw.
  const DesignSummaryData& d_;
  double width_ = 612;
  double y_ = 0;
  double halves_[3] = {}, thirds_[4] = {}, quarters_[5] = {}, sixths_[7] = {};
};

}  // namespace

void DrawPdfDesignSummary(IPdfPage& page, const DesignSummaryData& data, const platform::LocalTime& created) {
  PdfSummaryPage(page, data).Draw(created);
}

bool WritePdfDesignSummary(const DesignSummaryData& data, const platform::LocalTime& created,
                           const std::string& path, std::string& error) {
  // The document is itself the page that is drawn on; no file is touched until Save has returned
  // all the bytes.
  HaruPdfDocument document;
  DrawPdfDesignSummary(document, data, created);
  const std::optional<std::string> bytes = document.Save();
  // Nothing has been written at this point, so an existing file at the path is unchanged.
  if (!bytes) {
    error = "The PDF design summary could not be made.\n" + document.Error();
    return false;
  }
  const WriteAsideResult written = WriteAside(path, *bytes);
  // A failed sync of the folder after the rename still leaves the whole new file.
  if (written || written.replaced) return true;
  error = "The PDF design summary could not be saved as \"" + path + "\": " + written.reason + ".";
  return false;
}

PdfSummaryOutcome CreatePdfDesignSummary(const DesignSummaryData& data) {
  PdfSummaryOutcome outcome;
  const std::optional<ExportFileChoice> choice =
      AskExportFile("Save As PDF", "PDF (*.pdf)|", SummaryFileName(data.title));
  // Without a choice the outcome stays at its defaults, and no message appears.
  if (!choice) return outcome;
  // The clock is read once, so the time printed on the page and the time returned to the caller
  // are the same.
  outcome.created = platform::Service<platform::IClock>::Get().Now();
  std::string error;
  if (!WritePdfDesignSummary(data, outcome.created, choice->path, error)) {
    platform::MessageBox(error, platform::MbButtons::Ok, platform::MbIcon::Exclamation);
    return outcome;
  }
  // Set before the file is opened: the summary counts as written even when no reader starts.
  outcome.written = true;
  outcome.path = choice->path;
  // As with the Windows ShellExecute call, a result above 32 means success.
  if (platform::Service<platform::IShell>::Get().Open(choice->path) <= 32)
    platform::MessageBox("Download Adobe Reader from https://get.adobe.com/reader/", platform::MbButtons::Ok,
                         platform::MbIcon::None, "No PDF Reader Detected");
  return outcome;
}
