// Declarations shared by the files of the evaluator.
#pragma once

#include "objects/eval/eval.h"
#include "objects/eval/names_host.h"

// Composes the message of a failed evaluation into the calculator's pending error text: the
// error, a newline, the statement that was running, a newline, the program's display name.
void EvalComposeErrorText(TEvaluationEnvironment *env, const TZQObj *error);
// The frame reader that the name resolution uses to see the running frames.
bool EvalReadFrame(TEvaluationEnvironment *env, long i, TNameFrame *out);

// Block frames: slot 0 holds the value of the last statement, the local tables follow from
// slot 1 on (three slots each); the frame's counter holds their number.
inline constexpr uint16_t EvalBlockTableMask = 0x3FFF;
// Block frames: the debugger's Skip mark, which sets the step flag when the block moves on.
inline constexpr uint16_t EvalBlockSkipMark = 0x4000;
TNameLocalGroup *EvalFrameGroups(TEvalFrame *f);
// The innermost block frame, or null.
TEvalFrame *EvalCurrentBlock(TEvaluationEnvironment *env);
// Releases the values of every local table of a block frame and frees the tables' arrays.
void EvalReleaseGroups(TEvalFrame *f);

// Runs the debugger before statement index of the block on top of env; true when the user chose
// Stop.
bool EvalDebugBefore(TEvaluationEnvironment *env, long index, const TZQObj *statement);
