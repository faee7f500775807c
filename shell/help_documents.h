// The help documents the Help menu opens: PDF files named by a prefix, a language abbreviation and
// a date part ("User_Guide_EN_2017_11_15.pdf"), found in the work folder's Documentation folder and
// the installation's docs folder. The newest one wins; its date part's numbers are compared as
// numbers, so 2017_10_1 is newer than 2017_9_1. Also the program's version text.
#pragma once

#include <QString>
#include <QStringList>

// The document kinds of the Help menu, in the order readVersionInfo refreshes them.
enum class THelpDocument { UserGuide, QuickStartGuide, EmulatorHelp, DataStreamer };

// The name filter of a document kind in a language: prefix + abbreviation + "_*.pdf".
QString HelpDocumentFilter(THelpDocument document, const QString& abbreviation);

// The first run of "_" followed by digits and underscores in a file name, without its leading "_";
// empty when there is none.
QString HelpDocumentDatePart(const QString& fileName);

// Whether date part a is older than b: the runs of digits between the underscores are compared in
// turn as numbers of any length; where one runs out first it is the older.
bool HelpDocumentDateBefore(const QString& a, const QString& b);

// The file name (no folder) of the newest file matching filter in the folders, looked at in
// order; a later file wins a tie. Files without a date part are never chosen; empty when none.
QString NewestHelpDocument(const QStringList& folders, const QString& filter);

// The build's version text: " 2017 11 15. Rev:13011".
QString HelpVersionString();
