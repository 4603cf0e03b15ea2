#pragma once

// The mailer as the log windows reach it, without its window's header: tells the user and
// shows nothing when the profile has no mail address or server, else shows the one instance.
void OpenMailWindow();
