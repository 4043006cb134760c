#pragma once
// The shared engineering formulas, free functions without state in US
// customary units (inches, psi, pounds, degrees Fahrenheit, loads in kips).

#include "engine/FormulasAsphalt.h"
#include "engine/FormulasDeflection.h"
#include "engine/FormulasMaterials.h"
#include "engine/FormulasSteps.h"
#include "engine/FormulasStress.h"
#include "engine/FormulasTemperature.h"
#include "engine/FormulasTraffic.h"
