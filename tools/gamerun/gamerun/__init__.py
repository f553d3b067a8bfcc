"""Launches whole Velmor games on loopback: a server and headless autoplay clients."""
