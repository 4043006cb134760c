/*
 * Connects the aggregate dialogs to the document. The dialogs edit copies, which are stored
 * through doc.Edit after OK. The two commands let the user edit a layer and then ask the view for
 * its modulus; RunAggregateModulusIteration carries out the iteration itself, from the options
 * through the choice of a workbook to the engine run.
 */
#include "tools/ui/AggregateMoisture.h"

#include <memory>

#include "app/ExportFileDialog.h"
#include "app/LayrixDoc.h"
#include "engine/LayeredElastic.h"
#include "platform/MessageBox.h"
#include "structure/AggregateLayerChoice.h"
#include "structure/StructureEdits.h"
#include "structure/ui/SelectMaterialDialog.h"
#include "structure/ui/StrucViewLink.h"
#include "tools/AggregateProperties.h"
#include "tools/ui/AggPropertiesDialog.h"
#include "tools/ui/ModulusOptionsDialog.h"

int EditAggregateLayer(CLayrixDoc& doc, int layer, QWidget* parent) {
  AggregateEdit edit = AggregateEditFromProject(doc, layer, doc.GetTitle());
  const int result = EditAggregateProperties(edit, parent);
  if (result == cmd::kOk)
    doc.Edit(DocField::AggregateProperties, [&](LayrixDocData& d) { StoreAggregateEdit(d, layer, edit); });
  return result;
}

int InputMoistureCharacteristics(CLayrixDoc& doc, QWidget* parent) {
  // Level 2 is what the properties dialog treats as Advanced. It is set before a layer is looked
  // for and stays set when this function returns -1.
  doc.Apply(DocField::Structure, SetStructureDesignLevel, 2);
  const std::vector<AggregateLayerChoice> choices = AggregateLayerChoices(doc);
  if (choices.empty()) return -1;
  int chosen = 0;
  if (choices.size() > 1) {
    std::vector<MaterialRow> rows;
    for (const AggregateLayerChoice& c : choices) rows.push_back({c.number, c.materialName});
    // With a single candidate nothing is asked and index 0 stands; an index outside the list ends
    // the input.
    chosen = SelectMaterialRow(rows, 0);  // the first layer offered
    if (chosen < 0 || chosen >= static_cast<int>(choices.size())) return -1;
  }
  const int layer = choices[chosen].layer;
  // A layer without a class material has no row of source properties.
  if (AggregateClassIndex(doc, layer) < 0) {
    platform::MessageBox(kNoMaterialMessage);
    return -1;
  }
  // The result is not looked at: after Cancel the layer is returned as well, and the caller goes
  // on to request the iteration.
  EditAggregateLayer(doc, layer, parent);
  return layer;
}

void RequestModulusIteration(CLayrixDoc& doc, IStrucViewLink* view, int layer) {
  // There may be no view to ask; the document's views are updated in either case.
  if (view) view->RequestAggregateModulus(layer);
  doc.UpdateAllViews(nullptr);
}

void CalculateModulusCommand(CLayrixDoc& doc, IStrucViewLink* view, int layer, QWidget* parent) {
  EditAggregateLayer(doc, layer, parent);
  RequestModulusIteration(doc, view, layer);
}

void InputMoistureCommand(CLayrixDoc& doc, IStrucViewLink* view, QWidget* parent) {
  const int layer = InputMoistureCharacteristics(doc, parent);
  if (layer < 0) {
    doc.UpdateAllViews(nullptr);
    return;
  }
  // Only this page says that the calculation is still being built.
  platform::MessageBox(kModulusUnderConstruction);
  RequestModulusIteration(doc, view, layer);
}

void RunAggregateModulusIteration(CLayrixDoc& doc, int layer, QWidget* parent) {
  ModulusOptions options = ModulusOptionsOf(doc);
  if (EditModulusOptions(options, parent) != cmd::kOk) return;
  std::string path = AggregateWorkbookName(doc.GetPathName());
  // Stored before the file is chosen, so the options are kept even when no file is selected, and
  // the inputs gathered below are read from a document that has them.
  doc.Edit(DocField::AggregateProperties, [&](LayrixDocData& d) { StoreModulusOptions(d, options); });
  // The workbook's name is where results go, not an input of any run.
  doc.Edit(DocField::OutputDisplay, [&](LayrixDocData& d) { d.m_strExportName() = path; });
  if (!ChooseExcelFile(path)) {
    platform::MessageBox("No export file selected.");
    return;
  }
  // Stored a second time because the file dialog can change the path; without a choice the
  // proposed name stays.
  doc.Edit(DocField::OutputDisplay, [&](LayrixDocData& d) { d.m_strExportName() = path; });
  const auto engine = std::make_unique<LayeredElasticEngine>();
  const AggregateIterationResult r = IterateAggregateModulusToWorkbook(AggregateIterationInputsOf(doc, layer), *engine, path);
  if (r.ok)
    platform::MessageBox("File Saved as " + path);
  else
    platform::MessageBox(r.message, platform::MbButtons::Ok, platform::MbIcon::Exclamation);
}
