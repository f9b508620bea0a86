#pragma once

#include <QString>
#include <exception>
#include <functional>

// Every command the user starts runs through here: a failure ends the command where it stands
// and is shown in the failure box; no exception ever crosses Qt's event loop.
void RunCommand(const std::function<void()>& command);

// The message a failure box shows for an exception, before the full stop rule.
QString FailureMessage(const std::exception& failure);
