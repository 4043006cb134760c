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
// A template of depth count n is eight blocks of n points (layers 1..n at
// one plan position); each axle entry takes its first m_nPointBlocks blocks
// (output/OutputWorkCopy.cpp gives the positions and why).
void InitOutputWorkTables(OutputWork& w);

// The axle type of entry `entry` of the design load list as the runs take
// it: entry 0 is an ESAL traffic's load (8 the standard axle, the custom
// axle's type, 3 the custom truck's single tire) or a load spectrum's
// reference load, the standard axle; an entry beyond the list is taken as the
// standard axle. The run, the Basic page's plan and the check of its load
// point all take the entry from here.
int LoadListAxleType(const LayrixDocData& d, int entry);

// The copy the output view makes on every update: structure (at the
// project's structure design level), seasons, traffic items, transfer
// functions, thresholds, options and growth. Clears nothing of the results.
void CopyDocumentToOutputWork(const LayrixDocData& doc, OutputWork& w);

// The same from the open project, with its title for the progress caption.
void CopyDocumentToOutputWork(const CLayrixDoc& doc, OutputWork& w);
