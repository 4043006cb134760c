#pragma once
// The fields a user change touches, for CLayrixDoc::Change and Edit
// (app/LayrixDoc.h), the one way the windows write the project.
//
// A field is a small object with an `id`, a `Data` that reads its value and a
// `Set` that writes it together with the rules that go with it. MemberField
// covers a plain member; a field whose change brings rules of its own (a new
// traffic kind clears the traffic module's completion flag) is a struct of
// its own with the same three parts, written here beside its id.

#include "app/LayrixDocData.h"

// What changed, as every view receives it in its update hint: a view may
// refresh only what depends on it. All (0) is the hint of a plain refresh.
// A module adds the ids of its own fields here.
enum class DocField : long {
  All = 0,
  ProgramMode,      // ResearchMode, TRTABLE and the resets a mode change makes
  TrafficKind,      // LoadSpectrum
  FwdOptions,       // m_FWDRegularIntervals, m_FWDMeanModulus
  DamageOptions,    // Perpetual, m_HMAThreshold, m_SoilThreshold
  Warnings,         // ThicknessWarning, BinderWarning, CriticalStress1, CriticalStress2
  BatchSelections,  // the batch switch, the batch kind and the per-layer batch choices
  EsalTraffic,      // the ESAL traffic view's inputs: ESALs, growth, load and axle, criterion, AADT
  Structure,        // layer kinds, subtypes, thicknesses, sub-layers, overburden inputs
  SpectrumTraffic,  // the load-spectrum traffic: spectra, axles, vehicle mix, WIM data, load list
  // The project's place: county, district, map point, coordinates, a
  // user-defined climate (inputs/ClimateLocation.h, inputs/ProjectInfo.h).
  Location,
  // The climate's seasons, temperatures, weeks, thaw depth and temperature
  // depths (inputs/Climate*.h).
  Climate,
  ProjectInfo,  // the project information texts, date, county list and completion
  // How the project is shown, not what it is: the units (SIUnits), life or
  // damage (ShowDamage), the models shown, the season the spectrum pages
  // show, the week shown of each season, the climate's season unit and map
  // overlay, the ADT or HCADT label of the spectrum's traffic, the export
  // file names, the PSR age.
  OutputDisplay,
  HmaMix,           // an asphalt layer's lifts, mixes and binders, the E* coefficients, the traffic speed
  // The damage transfer functions: the user's models, the polymer flags and
  // rows, the air voids and the rut-depth model (with the models shown; the
  // models shown alone are a display choice).
  TransferFunctions,
  // The road's functional class as the distress predictions ask for it; no
  // design result depends on it.
  FunctionalType,
  // The FWD test data and their analysis: the tests, the FWD vector, the
  // dialog's options, the overlay and milled thicknesses, the modulus source
  // and the AADT and traffic the dialog hands back.
  FwdData,
  // An aggregate layer's source properties, gradation, moisture values and
  // SWCC points, the aggregate modulus coefficients, the iteration's options
  // and export name.
  AggregateProperties,
  // The deflection test simulation's inputs: units, season, BELLS3, loads,
  // plates, sensor offsets, test temperatures and the LWD layer records.
  DeflectionSimulation,
  // A module's "Finished" that leaves what the runs read as it was: "Finished
  // Climate" of seasons whose shares make the year (FinishClimateChange,
  // inputs/Climate.h), which writes the completion and what the reports show
  // (the county and district texts, the season lengths in the unit shown), and
  // "Finished Traffic" of an ESAL traffic that changes no input of the runs
  // (EsalFinishChangesRuns, inputs/EsalTraffic.h): the completion, the
  // spacings the axle does not use, the output's point where the output
  // takes that point anyway, the PSR age brought back to the design period;
  // and "Finished Traffic" of a load spectrum that leaves the inputs of the
  // runs as they were (the completion, kept in step with the spectrum until
  // the spectrum lost its last axle type, given back); "Finished Structure"
  // that stores only what no run reads; and a dialog's OK or Cancel that
  // leaves what the runs read as it was (the FWD data dialog's defaults on an
  // old asphalt of default moduli, the lift editor's records of lifts no run
  // takes, the sub-layers given back as they were). CLayrixDoc::
  // EditByRunInputs picks this hint; a completion a change clears is
  // reported with it too.
  Completion,
};

// Whether a change of the project (the hint every view receives) leaves the
// results of the analysis stale: every input of the analysis; not a plain
// refresh, the warning switches, the batch page's choices, the project
// information texts, the way the project is shown (units, life or damage,
// the season a page shows, ...), the road's functional class or a module's
// "Finished" that leaves what the runs read. The output view clears what it
// shows after such a change. The stored reliabilities do not go by the hint:
// the project zeroes those whose run inputs moved, whatever the hint
// (CLayrixDoc::Changed). The hint is the one of what is written, not of the
// window that writes it: a display choice made in an input view keeps the
// results shown, as no run reads it.
constexpr bool ResultsStaleAfter(DocField change) {
  switch (change) {
    case DocField::All:
    case DocField::Warnings:
    case DocField::BatchSelections:
    case DocField::OutputDisplay:
    case DocField::ProjectInfo:
    case DocField::FunctionalType:
    case DocField::Completion:
      return false;
    default:
      return true;
  }
}

// A member without rules of its own.
template <class T>
struct MemberField {
  T LayrixDocData::*member;
  DocField id;
  const T& Data(const LayrixDocData& d) const { return d.*member; }
  void Set(LayrixDocData& d, const T& value) const { d.*member = value; }
};

// The traffic kind, 0 ESAL or 1 load spectrum: the traffic module must be
// completed again in the other kind's view.
struct TrafficKindField {
  DocField id = DocField::TrafficKind;
  int Data(const LayrixDocData& d) const { return d.LoadSpectrum; }
  void Set(LayrixDocData& d, int kind) const {
    d.LoadSpectrum = kind;
    d.m_TrafficDone = 0;
  }
};
