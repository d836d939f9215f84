#pragma once
// Start-up steps that need no window: start date, folder paths and folders,
// stored versions, and the performance-counter calibration.
#include "app/PerfCounter.h"

#include <QString>
#include <QStringList>

namespace kv {

void CaptureStartDate();
// Sets every path global from the configured roots (not the database paths).
void MakeFolderPaths();
// The folders CreateFolders makes, in creation order.
QStringList StartupFolders();
// Creates each missing folder in order (no recursive creation); throws
// AppError naming the folder when one cannot be created.
void CreateFolders();
// gHelpVersion = "4.00"; gDataVersion = the stored value or "3.00".
void SetVersionDefaults();
// Stores gDataVersion for the next run.
void StoreDataVersion();

}  // namespace kv
