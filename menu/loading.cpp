// The "Please wait..." screen of the documentation loader and the notice of
// what is wrong with a file outside the expected form.
#include "menu/loading.h"

#include <string>
#include <vector>

#include "menu/screen.h"
#include "shared/key_legend.h"

namespace menu {

namespace {

// One short line per fault, each fitting from column 5 to the screen's edge.
std::vector<std::string> faultLines(const FormFaults& faults) {
  std::vector<std::string> out;
  if (faults.missingSection != 0) {
    std::string marker(kMarkers[static_cast<size_t>(faults.missingSection - 1)]);
    while (!marker.empty() && marker.back() == ' ') marker.pop_back();
    out.push_back("- heading " + marker + " is missing, so the");
    out.push_back("  sections from it on are empty");
  }
  if (faults.noEndLine) out.push_back("- the end line ***** is missing");
  if (faults.tooLong) out.push_back("- only 500 lines could be read");
  if (faults.tooBig) out.push_back("- only its first 1 MiB was read");
  if (faults.wideLines != 0) out.push_back("- lines over 40 characters are cut");
  if (faults.longLines != 0) out.push_back("- lines over 255 characters are cut");
  return out;
}

}  // namespace

void ensureLoaded(console::Console& con, MenuState& state) {
  if (state.loaded) return;
  state.loaded = true;
  con.color(kTextColour, kBackColour);
  con.cls();
  printAt(con, 10, 5, "Please wait...");
  printAt(con, 12, 5, "I am loading the documentation.");
  con.present();
  state.doc = readDocumentationFile(state.docPath);
  if (!state.doc.faults.any()) return;

  // The documentation is still usable; say once what is missing from it.
  int row = 15;
  printAt(con, row++, 5, "QAV!.DOC is not in the usual form:");
  for (const std::string& text : faultLines(state.doc.faults)) printAt(con, row++, 5, text);
  printAt(con, row + 1, 5, "Press any key to go on.");
  con.flushKeys();
  con.setLegend(qav::anyKeyLegend());
  con.setClicks({console::anywhere(console::ch(console::kEnter))});
  con.waitKey();
}

}  // namespace menu
