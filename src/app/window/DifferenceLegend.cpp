/*
 * Builds the whole row once, in the constructor, from the kDifferenceLegend table: an entry's
 * colour goes to a ColourSwatch, its words to a label and to the swatch's tooltip.
 */
#include "app/window/DifferenceLegend.h"

#include <QHBoxLayout>
#include <QLabel>

#include "app/window/ColourSwatch.h"
#include "raster/Color.h"
#include "script/DifferenceLegend.h"

namespace konturin::app {
namespace {

constexpr int kSwatchGap = 3;    // between a swatch and its words
constexpr int kEntryGap = 10;    // between one colour's words and the next swatch
constexpr int kRightMargin = 6;  // off the window's edge

}  // namespace

DifferenceLegend::DifferenceLegend(QWidget* parent, int swatch_size) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, kRightMargin, 0);
  row->setSpacing(kSwatchGap);
  bool first = true;
  for (const script::LegendEntry& entry : script::kDifferenceLegend) {
    // The layout already puts its own spacing of 3 between a label and the next swatch, so adding
    // 10 - 3 = 7 makes the gap 10.
    if (!first) row->addSpacing(kEntryGap - kSwatchGap);
    first = false;
    auto* swatch = new ColourSwatch(this, swatch_size);
    swatch->SetColour(QColor::fromRgba(raster::ToPixel(entry.colour)));
    const QString meaning =
        QString::fromUtf8(entry.meaning.data(), static_cast<qsizetype>(entry.meaning.size()));
    swatch->setToolTip(meaning);
    row->addWidget(swatch);
    row->addWidget(new QLabel(meaning, this));
  }
}

}  // namespace konturin::app
