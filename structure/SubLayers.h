#pragma once
// The sub-layers of an aggregate layer (the multiple-aggregate-layers
// dialog): up to four sub-layers of layer 1 or 2, each with its own
// aggregate class and thickness, or in research mode one aggregate base
// sub-layer with a geogrid. The dialog edits a SubLayerStack that its opener
// fills from the project and, after OK, takes back.

#include <string>

#include "app/LayrixDocData.h"
#include "inputs/EsalTraffic.h"

// AggregateClass: 0 FDR, 1 Class 6, 2 Class 5 (aggregate base classes),
// 3 Class 4, 4 Class 3, 5 Select Granular, 6 Granular (subbase class + 3).
inline constexpr int kAggregateClasses = 7;
inline constexpr int kNoAggregateClass = 59;  // not chosen: "Click Here"
bool IsBaseClass(int aggregateClass);
bool IsSubbaseClass(int aggregateClass);

struct SubLayerStack {
  int layer = 1;      // layer index, 1 or 2
  int layerType = 2;  // LayerType of the layer: 2 aggregate base, 3 subbase
  bool si = false;
  bool research = false;
  int count = 0;  // number of sub-layers - 1 (0..3)
  int countAtOpening = 0;
  int classes[4] = {kNoAggregateClass, kNoAggregateClass, kNoAggregateClass, kNoAggregateClass};
  int classesBefore[4] = {kNoAggregateClass, kNoAggregateClass, kNoAggregateClass, kNoAggregateClass};
  double thickness[4] = {};  // inches
  double thicknessBefore[4] = {};
  bool geogrid = false;
  bool geogridAtOpening = false;
  double geogridModulus = 100000;  // psi
  double geogridModulusAtOpening = 100000;
};

// Fills the stack of layer `layer` from the project. Sub-layers are kept for
// layers 1 and 2 of aggregate type only; any other layer is refused with
// kNoSubLayersMessage (structure/MaterialCommands.h) and false. A stored
// class below 0 stands for the layer's own class; a first thickness not
// above 0 starts as the layer's thickness.
bool OpenSubLayerStack(const LayrixDocData& d, int layer, SubLayerStack& stack, std::string& refusal);

double StackTotal(const SubLayerStack& s);  // sub-layers 0..count, inches

// The count radios "1".."3": one sub-layer takes the whole total, two keep
// the first two thicknesses, three put the total into the first and keep the
// second and third. Returns true when the count went down (the stack is
// drawn anew).
bool SetSubLayerCount(SubLayerStack& s, int count);

// The thickness limits in the shown unit, whole: 1 in. (6 in. with a
// geogrid) to 99 in.
struct ThicknessLimit {
  double low = 0;
  double high = 0;
};
ThicknessLimit SubLayerThicknessLimit(bool si, bool geogrid);

// A thickness typed into row `row` (shown unit): held within the limits
// ("Layer Thickness must be at least 1 in.", with a geogrid "For Geogrid,
// Layer Thickness ..."), rounded to the shown decimals and stored in inches.
EditResult SetSubLayerThickness(SubLayerStack& s, int row, double shown);
// The spin of row `row` by `delta` steps (1 in. or 25 mm).
EditResult StepSubLayerThickness(SubLayerStack& s, int row, int delta);
// The effective geogrid modulus typed in ksi or MPa, whole; at least 1
// (a modulus of 0 or below has no equivalent thickness).
EditResult SetGeogridModulus(SubLayerStack& s, double shown);

// The geogrid is offered for an aggregate base in research mode.
bool GeogridOffered(const SubLayerStack& s);
// Switching the geogrid on leaves one sub-layer with the whole thickness
// (the caller asks first when there are several), at least the geogrid's
// 6 in.
EditResult SwitchGeogridOn(SubLayerStack& s);
void SwitchGeogridOff(SubLayerStack& s);
inline constexpr char kGeogridResetQuestion[] = "Aggregate layers will be reset to 1";
inline constexpr char kGeogridResetCaption[] = "Geogrid in Aggregate Layer";

// The class menu of row `row` (structure/MaterialCommands.h menu ids): a
// subbase layer offers subbase classes; a base layer offers base classes on
// its first row and, below a base class, any class, below a subbase class
// subbase classes only. -1 for a row beyond the count.
int SubLayerClassMenu(const SubLayerStack& s, int row);
// A class chosen for row `row`. A base class never lies under a subbase
// class: the rows below a subbase class take it.
void ChooseSubLayerClass(SubLayerStack& s, int row, int aggregateClass);

// Why OK cannot close the dialog yet (a sub-layer without a class), or
// empty. OK is refused rather than closing with a sub-layer still "not
// chosen": its class (59) would index past the seven aggregate classes of
// the modulus and Poisson tables that the equivalent thickness reads, and
// the layer would be stored with a class no list offers.
std::string SubLayerStackRefusal(const SubLayerStack& s);
inline constexpr char kSubLayerClassMissingMessage[] = "Please select a material for each aggregate layer.";

// Whether OK changes the project: a class, a thickness, the number of
// sub-layers or the geogrid differs from what the dialog started with.
bool SubLayerStackChanged(const SubLayerStack& s);

// The equivalent thickness of the stack in each of the five seasons, from
// the modulus (psi) and Poisson's ratio of each AggregateClass by season.
// With a geogrid the stack is its sub-layer less 1 in. over a 1 in. layer
// of the geogrid modulus and Poisson's ratio 0.4. False (and nothing
// written) while a sub-layer has no class.
bool SeasonalEquivalentThickness(const SubLayerStack& s, const double modulus[kAggregateClasses][5],
                                 const double poisson[kAggregateClasses][5], double out[5]);

// The seasonal modulus (psi) and Poisson's ratio of each AggregateClass that
// a stack's equivalent thickness is computed with, the same for every opener
// of the dialog. Each class has its own modulus: its typical modulus
// (AggregateClassModulus) times the season's multiplier of its kind (base or
// subbase), in early spring, late spring and summer also times its
// resistance factor, held at 50,000 psi and, unless mean values are used,
// taken at the design reliability (30 % COV, lognormal). The Poisson's ratio
// is that of the class's kind. (The structure view's own opener handed the
// dialog the layer's seasonal moduli, one modulus for every class, under
// which the classes made no difference; it takes the class moduli too.)
void SubLayerSeasonalTables(const LayrixDocData& d, double modulus[kAggregateClasses][5],
                            double poisson[kAggregateClasses][5]);

// OK: the layer takes the kind and class of its top sub-layer, the count,
// the total thickness, the seasonal equivalent thicknesses and the
// sub-layers; the geogrid is set on this layer, or cleared when it was on
// this layer (a geogrid of the other layer stays). A kind or class that
// changed gives the structure its values at once (WorkOutClassValues,
// structure/RefreshStructure.h), wherever the dialog was opened.
void TakeBackSubLayerStack(LayrixDocData& d, const SubLayerStack& s, const double equivalent[5]);
