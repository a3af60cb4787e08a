// The program's writers driven in a loop, each write a numbered generation of the file, and the
// check that a file holds exactly one generation, whole. Shared by the write-loop helper (the
// child process that is killed) and the crash-safety test (which checks what the kill left).
#pragma once

#include <QString>

#include <optional>

namespace writeloop {

// Batch: many day files written together as one change (the On This Day files' writer).
enum class Writer { Diary, Schemes, Settings, Registry, Batch };

// The files of the batch writer, relative to the folder.
inline constexpr int kBatchFiles = 48;

const char *NameOf(Writer w);
std::optional<Writer> WriterNamed(const QString &name);

// The file the writer replaces, relative to the folder (for the batch: its first file).
QString FileOf(Writer w);

// Writes generation k (k >= 1) of the writer's file through the program's own writer.
bool WriteGeneration(Writer w, const QString &folder, int k, QString *error);

// The generation the writer's file holds whole, or nothing when it is torn, empty or missing.
std::optional<int> WholeGeneration(Writer w, const QString &folder);

}  // namespace writeloop
