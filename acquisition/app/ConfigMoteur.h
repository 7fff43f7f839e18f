#pragma once

// What the stored settings and a configuration just read set in the graph
// and the engine, beside the window's controls: the window and the
// acquisition without a window apply them the same way.

class TcommandesTelvo;
class Tgraphe;
class TmoteurAcq;
struct TetatTelvo;
struct TreglageFenetre;
struct TreglagesTelvo;

// The stored settings that the graph and its channels hold themselves.
void appliqueReglagesGraphe(const TreglagesTelvo &r, Tgraphe &graphe);

// After a configuration was read into the graph and `r`: the settings it
// carries, the displayed acquisition dropped, a period the box can produce
// for the duration and count read (`intervalle`: the engine's tick, ms).
void appliqueConfigLue(TmoteurAcq &moteur, TetatTelvo &etat, Tgraphe &graphe,
                       const TcommandesTelvo &commandes, TreglageFenetre &r, int intervalle);
