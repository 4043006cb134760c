#pragma once
// Filling the working members of a damage run: the fixed axle and point
// tables, and the copy of a project into them.

#include "engine/OutputWork.h"

struct LayrixDocData;
class CLayrixDoc;

// The fixed tables: wheel position lists, wheel counts and strides per axle
// entry, and the evaluation-point templates of depth counts 1 to 4.
//
// Wheel positions are in units of the axle entry's scales (x: the dual
// spacing, y: the axle spacing): (0,0) (1,0) (0,1) (1,1) (0,2) (1,2). Dual
// axles step through them one by one (2, 4, 6 wheels: one side of a single,
// tandem, tridem axle); single-tire axles step by two (1, 2, 3 wheels along
// y). A User Defined axle has no wheels.
//
// A template of depth count n is six blocks of n points (layers 1..n at one
// plan position). Block positions (x, y in scale units): under the first
// wheel (0,0); between the duals (0.5,0); (0,0.25) and (0.5,0.5), which the
// tandem and tridem reduction doubles in y to half-way between axles and to
// between the duals of the middle axle; (0,0.5) and (0.5,0.25). For single-tire
// tandems and tridems the set-up swaps the x and y lists, so the second block
// lies between the axles (and under the middle axle of a tridem after the
// doubling). The set-up reads the first wheels x n points, so every layer of
// every axle keeps the under-wheel block, and dual axles the between-duals
// block, after the reduction.
void InitOutputWorkTables(OutputWork& w);

// The copy the output view makes on every update: structure (at the
// project's structure design level), seasons, traffic items, transfer
// functions, thresholds, options and growth. Clears nothing of the results.
void CopyDocumentToOutputWork(const LayrixDocData& doc, OutputWork& w);

// The same from the open project, with its title for the progress caption.
void CopyDocumentToOutputWork(const CLayrixDoc& doc, OutputWork& w);
