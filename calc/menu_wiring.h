// Fills and clears the menus' host record (kit/menus/menu_host.h) for the calculator.
#pragma once

class CCalc;

void InstallMenuHost(CCalc &calc);
void ClearMenuHost();
