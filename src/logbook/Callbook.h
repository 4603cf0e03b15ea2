#pragma once

#include "CallbookQuery.h"

#include <QString>

// Name: the holder's name (hunter and SWL logs). Activation: "nome|CITTA  (pr)".
enum class CallbookLayout { Name, Activation };

// True when CallbookFile is "ITALY.DBF" in any case.
bool CallbookInUse();

// Replaces `query` with a fresh one over ITALY.DBF of the program's Callbook folder (found
// without regard to case). Failures leave it closed; only a file that is there but damaged
// (its header belies its size, it is no dBASE table) gives a message for the user, else empty.
QString OpenCallbook(CallbookQuery& query);

// Empty when the callbook is not in use, the query is closed or the call is not in it.
QString LookupCallbook(const CallbookQuery& query, const QString& call, CallbookLayout layout);
