#pragma once
// Design summaries for the tests: a standard project and the variants the
// summaries must show differently. Names and places are invented.

#include <string>
#include <vector>

#include "reports/DesignSummary.h"
#include "platform/Clock.h"

namespace summarytest {

// HMA 5 in. over a class-5 base 8 in., engineered soil 12 in. and the
// subgrade; ESAL traffic; lives of 37 and more than 50 years, reliabilities
// of 87.5 and 90 percent, both of the built-in "Layrix" models.
inline DesignSummaryData Standard() {
  DesignSummaryData d;
  d.title = "Route 12.lrx";
  d.fatigueModel = d.rutModel = "Layrix";
  d.confidence = 85;
  d.designLife = 20;
  d.mcCycles = 5000;
  d.fatigueLife = 37;
  d.rutLife = 51;
  d.fatigueReliability = 87.5;
  d.rutReliability = 90;
  d.district = "District 3";
  d.county = "Pinewood";
  d.city = "Alder Falls";
  d.sp = "1234-56";
  d.hwy = "TH 12";
  d.rp1 = "10+00";
  d.rp2 = "12+50";
  d.constType = "Reconstruction";
  d.designer = "A. Nordby";
  d.soilsEngineer = "B. Strand";
  d.notes = "Base from the north pit.\r\nCheck drainage at the bridge.";
  d.lettingDate = "03/15/24";
  d.seasonsInUse = 5;
  d.seasonMode = "Seasonal";
  d.locationCounty = 17;
  d.latLon[0] = 46, d.latLon[1] = 14, d.latLon[2] = 94, d.latLon[3] = 20;
  d.latitude = "46\u00B014'";
  d.longitude = "94\u00B020'";
  d.strucLevel = 0;
  d.lastLayer = 3;
  const int types[5] = {0, 2, 4, 5, 5};
  const char* materials[5] = {"PG 58-28", "Druvo Class 5", "Silty Clay", "Silty Clay", ""};
  for (int i = 0; i < 5; ++i) {
    d.layerType[i] = types[i];
    d.materialLongName[i] = materials[i];
  }
  d.h[0] = 5.0, d.h[1] = 8.0, d.h[2] = 12.0;
  d.mix[0].pb = 5.4;
  d.mix[0].designation = "SP WE 440";
  d.mix[0].binderSpec = 1;
  d.mix[0].nomMaxSize = 3;
  d.mix[0].binderGrade = 28;
  d.loadSpectrum = false;
  d.speedMph = 60;
  d.loadType = "ESAL";
  d.firstYearEsals = 45000;
  d.growthRate = 2;
  d.axleRepetitions = "1,000,000";
  return d;
}

// Model names the life table's heads could not hold: a built-in name, names
// the user typed of 60 characters without a blank and of 120 with blanks.
struct ModelNames {
  const char* name;
  std::string fatigue, rut;
  // The standard summary of these models.
  DesignSummaryData Summary() const {
    DesignSummaryData d = Standard();
    d.fatigueModel = fatigue;
    d.rutModel = rut;
    return d;
  }
};
inline std::vector<ModelNames> LongModelNames() {
  return {
      {"built-in", "Asphalt Institute", "Asphalt Institute"},
      {"60 characters without a blank", "FatigueFromTheTestRoadCellsOfTheNorthernCountiesCalibrated24",
       "RuttingFromTheTestRoadCellsOfTheNorthernCountiesCalibrated24"},
      {"120 characters with blanks",
       "Fatigue of thick asphalt over stabilized base as calibrated on the test road cells of the northern "
       "counties in 2024 (AA)",
       "Rutting of the subgrade under thick asphalt as calibrated on the test road cells of the northern "
       "counties in 2024 run BB"},
  };
}

// Friday, 15 March 2024, 13:30:00.
inline platform::LocalTime Created() {
  platform::LocalTime t;
  t.year = 2024, t.month = 3, t.day = 15, t.dayOfWeek = 5, t.hour = 13, t.minute = 30, t.second = 0;
  return t;
}

}  // namespace summarytest
