#pragma once
// The structure pages' aggregate tools over the project: the aggregate
// properties dialog of one aggregate layer with its result stored in one
// edit, the Intermediate page's "Calculate Modulus" and the Advanced page's
// "Input Moisture Characteristics", and the aggregate base modulus iteration
// the structure view runs on their request (options, workbook file, the
// iteration, the saved workbook).

class CLayrixDoc;
class CStrucView;
class QWidget;

// Opens the aggregate properties dialog for aggregate layer `layer`; after
// OK stores its result in the project. Returns the dialog's result.
int EditAggregateLayer(CLayrixDoc& doc, int layer, QWidget* parent = nullptr);

// "Input Moisture Characteristics": the structure goes to the Advanced
// level; the aggregate layer is the only one among layers 1 to 3 or the one
// the user chooses (none, or a cancelled choice, changes nothing more); a
// layer without a class material is refused with a message; its properties
// dialog runs. Returns the layer whose modulus iteration the
// structure view is to run, -1 when no layer was chosen.
int InputMoistureCharacteristics(CLayrixDoc& doc, QWidget* parent = nullptr);
inline constexpr const char* kModulusUnderConstruction = "Modulus Calculation is Under Construction";

// After the aggregate properties dialog of `layer`, whichever button closed
// it: the structure view's request to run the modulus iteration of that
// layer, then every view is updated (the view's update runs it).
void RequestModulusIteration(CLayrixDoc& doc, CStrucView* view, int layer);

// The Intermediate page's "Calculate Modulus" for an aggregate layer with a
// class material: its properties dialog (stored after OK), then the
// iteration requested as above.
void CalculateModulusCommand(CLayrixDoc& doc, CStrucView* view, int layer, QWidget* parent = nullptr);

// The Advanced page's command as a whole: the above; for a chosen layer,
// whichever button closed its dialog, the structure view's request to run
// the modulus iteration and kModulusUnderConstruction; then every view is
// updated (the structure view's update runs the iteration).
void InputMoistureCommand(CLayrixDoc& doc, CStrucView* view, QWidget* parent = nullptr);

// The aggregate base modulus iteration of layer `layer`: the options dialog
// (Cancel stops), the proposed workbook name and the file dialog ("No
// export file selected." when cancelled), the run and its saved workbook,
// or the reason it stopped.
void RunAggregateModulusIteration(CLayrixDoc& doc, int layer, QWidget* parent = nullptr);
