#pragma once

// Tells the main window what its toolbar buttons open, for the windows of the libraries it
// cannot name itself, the log windows and the manager what they open of the mailer and the
// converter, and the window registry which windows the upkeep closes. Called once, before the
// main window is made.
void RegisterWindowOpeners();
