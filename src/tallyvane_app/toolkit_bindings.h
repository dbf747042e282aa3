#pragma once

// Binds the seams through which the widget-free logic reaches the screen: its toasts go to
// the toolkit's toast service, its folder questions to the system's folder picker.
void bindToolkit();
