#pragma once

#include <QString>

// The publisher's web pages, opened in the user's default web browser.
namespace web {

// The publisher's site; every other address of the program is formed from it.
inline constexpr const char* kSiteAddress = "https://www.orvane.example/";

QString recommendationsAddress();
QString supportAddress();

// Opens the address with the user's default web browser; says so when no browser starts.
void openWebPage(const QString& address);
void openSupportPage();

} // namespace web
