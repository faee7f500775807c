// The pieces of gen_docs, the generator of the help documents (gen_docs.cpp).
#pragma once

#include <QString>

// Replaces each line "<!-- help-topics <Name> -->" of a Markdown text by a list of the subtopics of
// the named topic of a help source (resources/help/<code>.txt): each one's title in bold, then its
// text, its examples written in (input, an arrow and the result). A text without such a line is
// returned as it is. On a topic the source lacks, or a source that cannot be read, error says why
// and the result is empty.
QString ExpandHelpTopics(const QString& markdown, const QString& helpPath, QString& error);
