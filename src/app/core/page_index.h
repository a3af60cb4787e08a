// The main page control's pages, by index: the order of its tabs, the value the settings keep
// for the page shown, and the page each module's page members belong to.
#pragma once

enum PageIndex {
    pgCalendar = 0,
    pgMoonPhases = 1,
    pgEvents = 2,
    pgAstronomy = 3,
    pgOnThisDay = 4,
    pgLocation = 5,
    pgSundial = 6,
    pgClocks = 7,
    pgConvert = 8,
    pgReports = 9,
    pgEventEditor = 10,
    pgContacts = 11,
    pgMiniView = 12,
    pgRSS = 13,
    pgPlanets = 14,
    pgOptions = 15,
    pgNaturePack = 16,
    pgHelp = 17,
    pgAbout = 18,
    PageCount = 19
};
