#pragma once

#include "CallbookQuery.h"

#include <QString>

// Name: the holder's name (hunter and SWL logs). Activation: "nome|CITTA  (pr)".
enum class CallbookLayout { Name, Activation };

// True when CallbookFile is "ITALY.DBF" in any case.
bool CallbookInUse();

// Replaces `query` with a fresh one over ITALY.DBF of the program's Callbook folder (found
// without regard to case). Failures leave it closed and are not reported.
void OpenCallbook(CallbookQuery& query);

// Empty when the callbook is not in use, the query is closed or the call is not in it.
QString LookupCallbook(const CallbookQuery& query, const QString& call, CallbookLayout layout);
