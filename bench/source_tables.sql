-- The tables of a drink list as a Jet file holds them, for tappolin-jetwriter to write.
CREATE TABLE Glasses (ID INTEGER, Name TEXT, ImgLoc TEXT);
CREATE TABLE DrinkCategories (ID INTEGER, Category TEXT);
CREATE TABLE Drinks (ID INTEGER, Name TEXT, GlassID INTEGER, Ingredients TEXT, Notes TEXT);
CREATE TABLE DrinkLookup (DrinkID INTEGER, CatID INTEGER);
CREATE TABLE ToastCategories (ID INTEGER, Category TEXT);
CREATE TABLE Toasts (ID INTEGER, CatID INTEGER, Toast TEXT);
